pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// "How did it go?" at the end of a habit block: the full version, the tiny
// one (it counts), or not today.
Card {
    id: card

    objectName: "habitCard"
    pop: true
    implicitHeight: column.implicitHeight + 2 * padding

    Timer {
        interval: 30
        running: true
        onTriggered: fullButton.forceActiveFocus(Qt.OtherFocusReason)
    }

    Column {
        id: column

        width: parent.width
        spacing: 14

        Text {
            objectName: "habitPrompt"
            width: parent.width
            text: Messages.t("focus.habitPrompt")
            color: Theme.text
            font.family: Theme.displayFamily
            font.pixelSize: Theme.h3Size + 3
            font.weight: Font.DemiBold
            lineHeight: 1.2
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Flow {
            width: parent.width
            spacing: 8

            QmButton {
                id: fullButton

                objectName: "habitFull"
                variant: "teal"
                iconText: "🌱"
                text: Messages.t("focus.habitFull")
                onClicked: Day.finishActive("completed", "", "full")
            }

            QmButton {
                objectName: "habitTiny"
                text: Messages.t("focus.habitTiny")
                onClicked: Day.finishActive("completed", "", "tiny")
            }

            QmButton {
                objectName: "habitSkip"
                variant: "ghost"
                text: Messages.t("focus.habitSkip")
                onClicked: Day.finishActive("skipped", "", "skipped")
            }
        }
    }
}
