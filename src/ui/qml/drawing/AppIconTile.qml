import QtQuick
import Quillmoth

// The mascot on a rounded tile; decorative.
Rectangle {
    id: tile

    property int size: 32

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    radius: 0.28 * size
    color: Theme.surface2
    Accessible.ignored: true

    Mascot {
        anchors.centerIn: parent
        size: 0.8 * tile.size
    }
}
