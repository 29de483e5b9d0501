import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quillmoth

// The running block at a glance: its colour, icon and title, and how long is
// left ("⏸" while paused, "✓" at the bell). Goes to the Focus screen.
Button {
    id: chip

    property bool compact: false

    objectName: "activeBlockChip"
    visible: StoreBridge.hasActive
    hoverEnabled: true
    leftPadding: compact ? 8 : 12
    rightPadding: compact ? 8 : 12
    implicitHeight: compact ? 32 : 44
    text: StoreBridge.activeTitle
    Accessible.name: StoreBridge.activeTitle + " " + StoreBridge.chipText
    onClicked: App.router.navigate("/focus")

    contentItem: RowLayout {
        spacing: 8

        Rectangle {
            implicitWidth: 8
            implicitHeight: 8
            radius: 4
            color: Theme.resolve(StoreBridge.activeColour)
        }

        Text {
            text: StoreBridge.activeIcon
            font.family: Theme.bodyFamily
            font.pixelSize: chip.compact ? 14 : 16
        }

        // Takes what the other parts leave and elides the rest.
        Text {
            Layout.fillWidth: true
            text: StoreBridge.activeTitle
            elide: Text.ElideRight
            color: Theme.text
            font.family: Theme.bodyFamily
            font.pixelSize: chip.compact ? Theme.smallSize : Theme.bodySize
            font.weight: Font.DemiBold
        }

        Text {
            objectName: "activeBlockRemaining"
            text: StoreBridge.chipText
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: chip.compact ? Theme.smallSize : Theme.bodySize
            font.weight: Font.Bold
        }
    }

    background: Rectangle {
        radius: chip.compact ? 16 : 12
        color: chip.hovered ? Theme.surface2 : Theme.surface
        border.color: Theme.border

        FocusRing {
            visible: chip.visualFocus
            target: parent
        }
    }
}
