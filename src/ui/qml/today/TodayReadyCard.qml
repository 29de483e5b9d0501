pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillmoth

// Nothing to pick up right now: an invitation to start (or continue) a session.
Card {
    id: card

    readonly property bool hasNext: Day.nextBlock.id !== ""
    readonly property int plannedCount: Day.plannedBlocks.length
    readonly property project startWith: Day.startWithProject
    readonly property bool showStartWith: !Day.hasPlan && startWith.id !== ""

    objectName: "todayReady"
    width: parent ? parent.width : 400

    Component.onCompleted: startButton.forceActiveFocus()

    RowLayout {
        width: parent.width
        spacing: 20

        Mascot {
            Layout.alignment: Qt.AlignTop
            size: 110
            pose: "idle"
        }

        Column {
            Layout.fillWidth: true
            spacing: 12

            Text {
                objectName: "todayReadyTitle"
                width: parent.width
                text: Messages.t(card.hasNext ? "today.welcomeBack" : Day.hasPlan ? "today.allDone" : "today.readyTitle")
                color: Theme.text
                font.family: Theme.displayFamily
                font.pixelSize: Theme.h2Size + 2
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Text {
                objectName: "todayReadyBody"
                width: parent.width
                text: card.hasNext ? Messages.t("today.welcomeBackBody", { "count": card.plannedCount }) : Day.hasPlan ? Messages.t("today.allDoneBody") : card.showStartWith ? Messages.t("today.startWith", { "project": card.startWith.name }) : Messages.t("today.readyBody")
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.bodySize
                wrapMode: Text.Wrap
            }

            NextStepBox {
                visible: card.showStartWith
                width: parent.width
                colour: card.startWith.colour || "--qm-coral"
                caption: (card.startWith.icon || "") + " " + (card.startWith.name || "") + " · " + Messages.t("today.nextStep")
                text: card.startWith.nextStep ? card.startWith.nextStep : Messages.t("today.noNextStep")
            }

            Flow {
                width: parent.width
                spacing: 10

                QmButton {
                    id: startButton

                    objectName: "todayStartSession"
                    variant: "primary"
                    size: "lg"
                    iconText: "▶"
                    text: Messages.t(Day.hasPlan && !card.hasNext ? "today.startAnother" : "today.startSession")
                    onClicked: Day.openSessionPrompt()
                }

                QmButton {
                    objectName: "todayPlanFirst"
                    size: "lg"
                    text: Messages.t("today.planSession")
                    onClicked: App.router.navigate("/plan?new=1")
                }
            }
        }
    }
}
