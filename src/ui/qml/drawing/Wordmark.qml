pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// "quillmoth" in the display font with the flamingo standing in for the i,
// the letters sitting on the flamingo's baseline.
Item {
    id: mark

    property int size: 28

    readonly property real gap: 0.02 * size
    readonly property real baselineY: Math.max(bird.height, head.baselineOffset)

    implicitWidth: tail.x + tail.implicitWidth
    implicitHeight: baselineY + head.height - head.baselineOffset
    Accessible.role: Accessible.Graphic
    Accessible.name: "quillmoth"

    WordmarkLetters {
        id: head

        size: mark.size
        y: mark.baselineY - baselineOffset
        text: "qu"
    }

    Mascot {
        id: bird

        x: head.x + head.implicitWidth + mark.gap
        y: mark.baselineY - height
        size: Math.round(1.05 * mark.size)
        Accessible.ignored: true
    }

    WordmarkLetters {
        id: tail

        size: mark.size
        x: bird.x + bird.width + mark.gap
        y: mark.baselineY - baselineOffset
        text: "llmoth"
    }
}
