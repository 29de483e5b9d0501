pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Between blocks: a word about the one just finished, what comes next, and a
// chance to sort a few parked thoughts.
Column {
    id: view

    readonly property finishedBlock last: Day.lastFinished
    readonly property bool lastWasWork: last.kind === BlockKind.Work
    readonly property block next: Day.nextBlock
    readonly property bool hasNext: next.id !== ""
    readonly property bool nextIsWork: next.kind === BlockKind.Work
    readonly property bool parkingReview: Day.settings.featureEnabled("parkingReviewAtTransitions")
    readonly property real cardWidth: Math.min(width, 520)

    objectName: "focusTransition"
    spacing: 20

    Timer {
        interval: 30
        running: true
        onTriggered: (view.hasNext ? startButton : anotherButton).forceActiveFocus(Qt.OtherFocusReason)
    }

    Mascot {
        objectName: "transitionMascot"
        anchors.horizontalCenter: parent.horizontalCenter
        size: 120
        pose: view.lastWasWork && view.last.status === BlockStatus.Done ? "celebrate" : "nod"
    }

    Text {
        objectName: "transitionTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: Messages.t(view.last.status === BlockStatus.Skipped ? "transition.skippedTitle" : view.lastWasWork ? "transition.title" : "transition.habitTitle")
        color: Theme.text
        font.family: Theme.displayFamily
        font.pixelSize: Theme.h1Size
        font.weight: Font.DemiBold
        lineHeight: 1.2
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Card {
        objectName: "upNextCard"
        visible: view.hasNext
        anchors.horizontalCenter: parent.horizontalCenter
        width: view.cardWidth
        implicitHeight: upNext.implicitHeight + 2 * padding

        Column {
            id: upNext

            width: parent.width
            spacing: 10

            Text {
                text: Messages.t("transition.upNext")
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.smallSize
                font.weight: Font.Bold
            }

            Row {
                width: parent.width
                spacing: 10

                Text {
                    id: nextIcon

                    anchors.verticalCenter: parent.verticalCenter
                    text: view.next.icon || ""
                    font.family: Theme.bodyFamily
                    font.pixelSize: 24
                }

                Text {
                    objectName: "upNextTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - nextIcon.width - 10
                    text: view.next.title || ""
                    color: Theme.text
                    font.family: Theme.displayFamily
                    font.pixelSize: 24
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                }
            }

            Text {
                text: Messages.t("common.minutes", { "count": view.next.plannedMinutes || 0 })
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.bodySize
            }

            Rectangle {
                objectName: "upNextStep"
                visible: view.nextIsWork && (view.next.nextStep || "") !== ""
                width: parent.width
                height: stepColumn.implicitHeight + 24
                radius: Theme.radiusSmall
                color: Theme.surface2
                border.width: 2
                border.color: Theme.resolve(view.next.colour || "--qm-coral")

                Column {
                    id: stepColumn

                    x: 14
                    y: 12
                    width: parent.width - 28
                    spacing: 4

                    Text {
                        text: Messages.t("focus.nextStepLabel")
                        color: Theme.textMuted
                        font.family: Theme.bodyFamily
                        font.pixelSize: Theme.smallSize
                        font.weight: Font.Bold
                    }

                    Text {
                        width: parent.width
                        text: view.next.nextStep || ""
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.family: Theme.bodyFamily
                        font.pixelSize: Theme.bodySize
                        wrapMode: Text.Wrap
                    }
                }
            }

            QmButton {
                id: startButton

                objectName: "startNextButton"
                width: parent.width
                // Centred label on the full-width button.
                leftPadding: Math.max(28, (width - implicitContentWidth) / 2)
                size: "lg"
                variant: "primary"
                iconText: "▶"
                text: Messages.t("transition.startNext", { "title": view.next.title || "" })
                onClicked: Day.startBlock(view.next.id)
            }

            StarterButton {
                objectName: "startNextStarter"
                visible: view.nextIsWork
                width: parent.width
                leftPadding: Math.max(28, (width - implicitContentWidth) / 2)
                onClicked: Day.startBlock(view.next.id, minutes)
            }
        }
    }

    Card {
        objectName: "sessionDoneCard"
        visible: !view.hasNext
        anchors.horizontalCenter: parent.horizontalCenter
        width: view.cardWidth
        implicitHeight: doneColumn.implicitHeight + 2 * padding

        Column {
            id: doneColumn

            width: parent.width
            spacing: 14

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Messages.t("transition.sessionDone")
                color: Theme.text
                font.family: Theme.displayFamily
                font.pixelSize: Theme.h3Size + 3
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }

            QmButton {
                id: anotherButton

                objectName: "startAnotherButton"
                anchors.horizontalCenter: parent.horizontalCenter
                size: "lg"
                variant: "primary"
                text: Messages.t("today.startAnother")
                onClicked: Day.openSessionPrompt()
            }
        }
    }

    Card {
        objectName: "parkingReviewCard"
        visible: view.parkingReview && Day.parkingOpen > 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: view.cardWidth
        implicitHeight: reviewColumn.implicitHeight + 2 * padding

        Column {
            id: reviewColumn

            width: parent.width
            spacing: 8

            Text {
                width: parent.width
                text: Messages.t("transition.reviewParking")
                color: Theme.text
                font.family: Theme.displayFamily
                font.pixelSize: Theme.h3Size
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Text {
                width: parent.width
                text: Messages.t("transition.reviewParkingBody")
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.bodySize
                wrapMode: Text.Wrap
            }

            Item {
                width: 1
                height: 4
            }

            ParkingList {
                width: parent.width
                limit: 3
                compact: true
            }
        }
    }

    QmButton {
        objectName: "backToToday"
        anchors.horizontalCenter: parent.horizontalCenter
        variant: "ghost"
        text: Messages.t("transition.backToToday")
        onClicked: {
            if (Day.clearLastFinished())
                App.router.navigate("/");
        }
    }
}
