import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// A round colour to choose, ringed when it is the chosen one; named by its colour value.
AbstractButton {
    id: swatch

    property color fill: "transparent"
    property bool chosen: false

    implicitWidth: 36
    implicitHeight: 36
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.RadioButton
    Accessible.name: swatch.text
    Accessible.checked: swatch.chosen

    background: Rectangle {
        radius: width / 2
        color: "transparent"
        border.width: swatch.chosen || swatch.activeFocus ? 2 : 0
        border.color: Theme.text

        Rectangle {
            anchors.fill: parent
            anchors.margins: 5
            radius: width / 2
            color: swatch.fill
        }
    }

    contentItem: Item {}
}
