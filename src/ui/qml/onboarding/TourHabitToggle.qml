import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// One library habit as a card that stays pressed while chosen: its icon, its name and,
// small, its tiny version.
AbstractButton {
    id: toggle

    property string emoji: ""
    property string tiny: ""
    property bool chosen: false

    implicitHeight: Math.max(64, words.implicitHeight + 24)
    padding: 12
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.description: tinyLine.text
    Accessible.checkable: true
    Accessible.checked: chosen
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Row {
        id: words

        x: toggle.leftPadding
        width: toggle.width - 2 * toggle.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Text {
            id: iconText

            anchors.verticalCenter: parent.verticalCenter
            text: toggle.emoji
            font.family: Theme.bodyFamily
            font.pixelSize: 24
            Accessible.ignored: true
        }

        Column {
            width: words.width - iconText.width - mark.width - 2 * words.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                width: parent.width
                text: toggle.text
                color: toggle.chosen ? Theme.coralStrong : Theme.text
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }

            Text {
                id: tinyLine

                width: parent.width
                text: Messages.t("habits.tiny", {
                    "tiny": toggle.tiny
                })
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.smallSize - 1
                wrapMode: Text.Wrap
            }
        }

        Rectangle {
            id: mark

            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            radius: 11
            color: toggle.chosen ? Theme.coralStrong : "transparent"
            border.width: toggle.chosen ? 0 : 1.5
            border.color: Theme.border
            Accessible.ignored: true

            Text {
                anchors.centerIn: parent
                visible: toggle.chosen
                text: "✓"
                color: Theme.textOnCoral
                font.family: Theme.bodyFamily
                font.pixelSize: 13
                font.weight: Font.Bold
            }
        }
    }

    contentItem: Item {
    }

    background: Rectangle {
        radius: 16
        color: toggle.chosen ? Theme.coralSoft : (toggle.hovered && toggle.enabled ? Theme.surface2 : Theme.surface)
        border.width: toggle.chosen ? 2 : 1
        border.color: toggle.chosen ? Theme.coralStrong : Theme.border

        FocusRing {
            visible: toggle.visualFocus
            target: parent
        }
    }
}
