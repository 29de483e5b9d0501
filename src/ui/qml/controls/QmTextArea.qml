import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// Multi-line field with the same look as the single-line one.
TextArea {
    id: area

    implicitWidth: 240
    implicitHeight: Math.max(88, contentHeight + topPadding + bottomPadding)
    leftPadding: 12
    rightPadding: 12
    topPadding: 10
    bottomPadding: 10
    wrapMode: TextEdit.Wrap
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
        border.width: area.activeFocus ? 2 : 1
        border.color: area.activeFocus ? Theme.teal : Theme.border
    }
}
