pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// At the bell of a work block: keep going for another stretch or land here.
// At the per-block cap only landing is offered.
Card {
    id: card

    property block block
    readonly property bool atCap: block.capReached
    readonly property bool isShort: block.isShort
    readonly property real extensionMinutes: block.nextExtensionMs / 60000
    readonly property real starterMinutes: Day.settings.starterMinutes

    signal wrapUp

    objectName: "bellCard"
    pop: true
    fill: Theme.sunSoft
    borderColour: Theme.sun
    implicitHeight: Math.max(mascot.height, column.implicitHeight) + 2 * padding
    Accessible.role: Accessible.AlertMessage
    Accessible.name: heading.text

    // The way on gets the keyboard as soon as the card is drawn.
    Timer {
        interval: 30
        running: true
        onTriggered: (card.atCap ? landButton : extendButton).forceActiveFocus(Qt.OtherFocusReason)
    }

    Mascot {
        id: mascot

        pose: "checkin"
        size: 72
    }

    Column {
        id: column

        x: mascot.width + 16
        width: parent.width - x
        spacing: 8

        Text {
            id: heading

            objectName: "bellTitle"
            width: parent.width
            text: card.atCap ? Messages.t("focus.capTitle") : card.isShort ? Messages.t("focus.starterDone", { "count": card.starterMinutes }) : Messages.t("focus.stillFlying")
            color: Theme.text
            font.family: Theme.displayFamily
            font.pixelSize: Theme.h3Size + 3
            font.weight: Font.DemiBold
            lineHeight: 1.2
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Text {
            objectName: "bellBody"
            width: parent.width
            text: card.atCap ? Messages.t("focus.capBody") : Messages.t(card.isShort ? "focus.starterDoneBody" : "focus.stillFlyingBody", { "minutes": card.extensionMinutes })
            color: Theme.text
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize
            wrapMode: Text.Wrap
        }

        Item {
            width: 1
            height: 4
        }

        Flow {
            width: parent.width
            spacing: 8

            QmButton {
                id: extendButton

                objectName: "bellExtend"
                visible: !card.atCap
                variant: "primary"
                text: Messages.t("focus.extendBtn", { "minutes": card.extensionMinutes })
                onClicked: Day.extend()
            }

            QmButton {
                id: landButton

                objectName: "bellWrapUp"
                variant: card.atCap ? "primary" : "secondary"
                iconText: "🏁"
                text: Messages.t("focus.wrapUp")
                onClicked: card.wrapUp()
            }
        }
    }
}
