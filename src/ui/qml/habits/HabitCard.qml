pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillmoth

// One habit: what it is and when, and for an active habit today's buttons, the nudge
// and the month so far. A paused habit shows only what it is.
Card {
    id: habitItem

    property habitCard card
    readonly property habit shown: habitItem.card.habit
    readonly property bool wideRow: habitItem.width >= 560

    objectName: "habitsCard"
    implicitHeight: body.implicitHeight + 2 * habitItem.padding

    ColumnLayout {
        id: body

        width: parent.width
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 14

            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 44
                implicitHeight: 44
                radius: 12
                color: Theme.surface2
                border.color: Theme.border

                Text {
                    objectName: "habitIcon"
                    anchors.centerIn: parent
                    text: habitItem.shown.icon !== "" ? habitItem.shown.icon : "🌱"
                    font.pixelSize: 22
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Flow {
                    Layout.fillWidth: true
                    spacing: 8

                    TextMetrics {
                        id: nameMetrics

                        font: name.font
                        text: name.text
                    }

                    // As wide as the name needs, so "Paused" follows it; wraps when longer.
                    Text {
                        id: name

                        objectName: "habitName"
                        width: Math.min(Math.ceil(nameMetrics.advanceWidth) + 1, parent.width)
                        text: habitItem.shown.name
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.family: Theme.displayFamily
                        font.pixelSize: Theme.h3Size
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                    }

                    Text {
                        objectName: "habitPaused"
                        visible: !habitItem.card.active
                        topPadding: 4
                        text: Messages.t("habits.paused")
                        color: Theme.textMuted
                        font.family: Theme.bodyFamily
                        font.pixelSize: Theme.smallSize
                        font.weight: Font.DemiBold
                    }
                }

                Text {
                    objectName: "habitSentence"
                    Layout.fillWidth: true
                    text: habitItem.shown.sentence
                    textFormat: Text.PlainText
                    color: Theme.textMuted
                    font.family: Theme.bodyFamily
                    font.pixelSize: Theme.bodySize
                    wrapMode: Text.Wrap
                }

                Text {
                    objectName: "habitTinyLine"
                    visible: habitItem.shown.tinyVersion.trim() !== ""
                    Layout.fillWidth: true
                    text: Messages.t("habits.tiny", {
                        "tiny": habitItem.shown.tinyVersion
                    })
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.family: Theme.bodyFamily
                    font.pixelSize: Theme.smallSize
                    wrapMode: Text.Wrap
                }

                Text {
                    objectName: "habitMeta"
                    Layout.fillWidth: true
                    text: (habitItem.shown.type === HabitType.Fixed && habitItem.shown.fixedTime !== "" ? Messages.t("habits.fixedAt", {
                        "time": habitItem.shown.fixedTime
                    }) : Messages.t("habits.floating")) + " · " + Messages.t("common.minutes", {
                        "count": habitItem.shown.defaultMinutes
                    })
                    color: Theme.textMuted
                    font.family: Theme.bodyFamily
                    font.pixelSize: Theme.smallSize
                    wrapMode: Text.Wrap
                }
            }

            QmButton {
                objectName: "habitEdit"
                Layout.alignment: Qt.AlignTop
                variant: "ghost"
                size: "icon"
                iconText: "✎"
                text: Messages.t("common.edit") + ": " + habitItem.shown.name
                onClicked: App.router.navigate("/habits/" + habitItem.shown.id)
            }
        }

        Rectangle {
            id: nudge

            objectName: "habitNudge"
            readonly property bool missedOnce: habitItem.card.nudge === HabitNudge.MissedOnce

            visible: habitItem.card.active && (nudge.missedOnce || habitItem.card.nudge === HabitNudge.FreshStart)
            Layout.fillWidth: true
            implicitHeight: nudgeRow.implicitHeight + 16
            radius: 12
            color: Theme.sunSoft

            RowLayout {
                id: nudgeRow

                x: 10
                width: parent.width - 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                Mascot {
                    objectName: "habitNudgeMascot"
                    size: 28
                    pose: nudge.missedOnce ? "shrug" : "idle"
                }

                Text {
                    objectName: "habitNudgeText"
                    Layout.fillWidth: true
                    text: Messages.t(nudge.missedOnce ? "habits.nudge.missedOnce" : "habits.nudge.freshStart")
                    color: Theme.text
                    font.family: Theme.bodyFamily
                    font.pixelSize: Theme.smallSize
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                }
            }
        }

        GridLayout {
            visible: habitItem.card.active
            Layout.fillWidth: true
            columns: habitItem.wideRow ? 2 : 1
            columnSpacing: 16
            rowSpacing: 12

            HabitLogButtons {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                habit: habitItem.shown
            }

            ColumnLayout {
                Layout.alignment: habitItem.wideRow ? (Qt.AlignRight | Qt.AlignVCenter) : Qt.AlignLeft
                spacing: 6

                MonthDots {
                    id: month

                    Layout.preferredWidth: 16 * (month.cell + month.spacing)
                    days: habitItem.card.days
                    label: Messages.t("habits.monthLabel", {
                        "count": habitItem.card.daysKept
                    })
                }

                Text {
                    objectName: "habitDaysKept"
                    visible: habitItem.card.daysKept > 0
                    text: Messages.t("habits.daysKept", {
                        "count": habitItem.card.daysKept
                    })
                    color: Theme.tealStrong
                    font.family: Theme.bodyFamily
                    font.pixelSize: Theme.smallSize
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
