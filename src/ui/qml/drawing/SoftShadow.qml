import QtQuick
import Quillmoth

// The soft two-layer shadow drawn with plain rectangles (effects draw nothing
// offscreen): a tight one 1 px down and a wide one 4 px down that fades out.
// The wide layers are written out rather than repeated: a Repeater's model
// costs more than the four rectangles it would make.
Item {
    id: shadow

    property real radius: Theme.radius

    component FarLayer: Rectangle {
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

    FarLayer {
        depth: 0
        baseRadius: shadow.radius
    }

    FarLayer {
        depth: 1
        baseRadius: shadow.radius
    }

    FarLayer {
        depth: 2
        baseRadius: shadow.radius
    }

    FarLayer {
        depth: 3
        baseRadius: shadow.radius
    }

    Rectangle {
        y: 1
        width: shadow.width
        height: shadow.height
        radius: shadow.radius
        color: Theme.shadowNear
    }
}
