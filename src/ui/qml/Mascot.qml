import QtQuick

// The flamingo. Stands in with its emoji until the drawn mascot arrives.
Item {
    id: mascot

    property int size: 72
    property string pose: "idle"

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Text {
        anchors.centerIn: parent
        text: "🦩"
        font.pixelSize: mascot.size * 0.8
        font.family: "Noto Color Emoji"
    }
}
