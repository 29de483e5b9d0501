import QtQuick
import Quillmoth

// One ring of a soft shadow's wide part: each deeper ring spreads further and fades.
Rectangle {
    property int depth: 0
    property real baseRadius: 0
    readonly property real spread: 2 + depth * 3

    x: -spread
    y: 4 - spread + 2
    width: parent.width + 2 * spread
    height: parent.height + 2 * spread
    radius: baseRadius + spread
    color: Theme.shadowFar
    opacity: 0.55 - depth * 0.12
}
