import QtQuick
import Quillmoth

// A small bordered key label.
Rectangle {
    id: cap

    property string text: ""

    implicitWidth: Math.max(22, label.implicitWidth + 12)
    implicitHeight: 22
    radius: 6
    color: Theme.surface
    border.color: Theme.border
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 1
        height: 2
        radius: 1
        color: Theme.border
    }

    Text {
        id: label

        anchors.centerIn: parent
        anchors.verticalCenterOffset: -1
        text: cap.text
        color: Theme.textMuted
        font.family: Theme.bodyFamily
        font.pixelSize: 12
        font.weight: Font.Bold
    }
}
