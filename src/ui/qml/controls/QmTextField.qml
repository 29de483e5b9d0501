import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// Single-line field: full width, 40 px, a teal ring while focused.
TextField {
    id: field

    implicitWidth: 240
    implicitHeight: 40
    leftPadding: 12
    rightPadding: 12
    color: Theme.text
    placeholderTextColor: Qt.rgba(Theme.textMuted.r, Theme.textMuted.g, Theme.textMuted.b, 0.7)
    selectionColor: Theme.coralSoft
    selectedTextColor: Theme.text
    font.family: Theme.bodyFamily
    font.pixelSize: Theme.bodySize
    selectByMouse: true
    Accessible.name: placeholderText

    background: Rectangle {
        radius: 12
        color: Theme.surface
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.teal : Theme.border
    }
}
