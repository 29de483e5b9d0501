import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// A round-cornered check box that says what ticking it does.
AbstractButton {
    id: box

    property bool ticked: false

    implicitWidth: 24
    implicitHeight: 24
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: ticked
    Accessible.name: text
    Keys.onSpacePressed: clicked()

    contentItem: Item {}

    background: Rectangle {
        radius: 7
        color: box.ticked ? Theme.teal : Theme.surface
        border.width: 2
        border.color: box.ticked ? Theme.teal : (box.hovered ? Theme.tealStrong : Theme.border)

        Text {
            anchors.centerIn: parent
            visible: box.ticked
            text: "✓"
            color: Theme.surface
            font.pixelSize: 15
            font.weight: Font.Bold
        }

        FocusRing {
            visible: box.visualFocus
            target: parent
        }
    }
}
