pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The next planned block while the session is live, ready to start.
Card {
    id: card

    readonly property block block: Day.nextBlock
    readonly property bool isWork: block.kind === BlockKind.Work

    signal start(real minutes)

    objectName: "todayNextUp"
    width: parent ? parent.width : 400

    Component.onCompleted: startButton.forceActiveFocus()

    Rectangle {
        x: -card.padding + 8
        width: 4
        height: column.height
        radius: 2
        color: Theme.resolve(card.block.colour)
    }

    Column {
        id: column

        width: parent.width
        spacing: 12

        Text {
            text: Messages.t("today.nextUp") + " · " + Messages.t("common.minutes", { "count": card.block.plannedMinutes || 0 })
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.smallSize
            font.weight: Font.Bold
        }

        Text {
            objectName: "todayNextTitle"
            width: parent.width
            text: (card.block.icon ? card.block.icon + "  " : "") + (card.block.title || "")
            color: Theme.text
            font.family: Theme.displayFamily
            font.pixelSize: 26
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        NextStepBox {
            visible: card.isWork
            width: parent.width
            colour: card.block.colour
            caption: Messages.t("today.nextStep")
            text: card.block.workKind === WorkKind.Project && card.block.nextStep !== "" ? card.block.nextStep : Messages.t("today.noNextStep")
        }

        Text {
            visible: card.block.kind === BlockKind.Habit
            width: parent.width
            text: card.block.habitSentence || ""
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize
            wrapMode: Text.Wrap
        }

        Flow {
            width: parent.width
            spacing: 10

            QmButton {
                id: startButton

                objectName: "todayStartNext"
                variant: "primary"
                size: "lg"
                iconText: "▶"
                text: Messages.t("today.startNext")
                onClicked: card.start(0)
            }

            StarterButton {
                objectName: "todayStarter"
                visible: card.isWork
                onClicked: card.start(minutes)
            }
        }
    }
}
