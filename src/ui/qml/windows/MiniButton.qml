import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// A small square icon button of the mini timer; its label is what assistive
// technology reads and what the hover text shows.
Button {
    id: control

    property string iconName: "play"
    property int side: 28
    property bool borderless: false

    implicitWidth: side
    implicitHeight: side
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    QmToolTip {
        visible: control.hovered && control.text !== ""
        text: control.text
    }

    contentItem: Item {
        MiniIcon {
            anchors.centerIn: parent
            name: control.iconName
            size: control.side <= 24 ? 12 : 14
            colour: control.borderless && !control.hovered ? Theme.textMuted : Theme.text
        }
    }

    background: Rectangle {
        radius: control.borderless ? control.side / 2 : 10
        color: control.down ? Qt.darker(Theme.surface2, 1.06) : control.hovered ? Theme.surface2 : (control.borderless ? "transparent" : Theme.surface)
        border.width: control.borderless ? 0 : 1
        border.color: Theme.border

        FocusRing {
            target: parent
            visible: control.visualFocus
        }
    }
}
