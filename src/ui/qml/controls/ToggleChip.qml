import QtQuick
import Quillmoth

// A rounded chip that stays pressed while its choice is on: an optional
// colour dot, an icon, the name and a muted detail.
QmButton {
    id: chip

    property bool chosen: false
    property string dotColour: ""
    property string detail: ""

    size: "sm"
    variant: chosen ? "soft" : "secondary"
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: chosen

    contentItem: Row {
        spacing: 6

        Rectangle {
            visible: chip.dotColour !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: 10
            height: 10
            radius: 5
            color: chip.dotColour !== "" ? Theme.resolve(chip.dotColour) : "transparent"
        }

        Text {
            visible: chip.iconText !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: chip.iconText
            font.family: Theme.bodyFamily
            font.pixelSize: 14
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            color: chip.chosen ? Theme.coralStrong : Theme.text
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.smallSize
            font.weight: Font.DemiBold
        }

        Text {
            visible: chip.detail !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: chip.detail
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.smallSize
        }
    }

    background: Rectangle {
        radius: height / 2
        color: chip.fill
        border.width: chip.chosen ? 2 : 1
        border.color: chip.chosen ? Theme.coralStrong : Theme.border

        FocusRing {
            visible: chip.visualFocus
            target: parent
        }
    }
}
