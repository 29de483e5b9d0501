pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The soft two-layer shadow drawn with plain rectangles (effects draw nothing
// offscreen): a tight one 1 px down and a wide one 4 px down that fades out.
Item {
    id: shadow

    property real radius: Theme.radius

    Repeater {
        model: 4

        Rectangle {
            required property int index
            readonly property real spread: 2 + index * 3

            x: -spread
            y: 4 - spread + 2
            width: shadow.width + 2 * spread
            height: shadow.height + 2 * spread
            radius: shadow.radius + spread
            color: Theme.shadowFar
            opacity: 0.55 - index * 0.12
        }
    }

    Rectangle {
        y: 1
        width: shadow.width
        height: shadow.height
        radius: shadow.radius
        color: Theme.shadowNear
    }
}
