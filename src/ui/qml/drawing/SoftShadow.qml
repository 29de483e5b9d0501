import QtQuick
import Quillmoth

// The soft two-layer shadow drawn with plain rectangles (effects draw nothing
// offscreen): a tight one 1 px down and a wide one 4 px down that fades out.
// The wide layers are written out rather than repeated: a Repeater's model
// costs more than the four rectangles it would make.
Item {
    id: shadow

    property real radius: Theme.radius

    ShadowLayer {
        depth: 0
        baseRadius: shadow.radius
    }

    ShadowLayer {
        depth: 1
        baseRadius: shadow.radius
    }

    ShadowLayer {
        depth: 2
        baseRadius: shadow.radius
    }

    ShadowLayer {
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
