pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The keyboard focus outline: 2 px in the focus colour, 2 px outside its target.
Rectangle {
    property Item target: parent
    // A rounded target gets a ring of the same roundness.
    readonly property Rectangle frame: target as Rectangle

    x: (target === parent ? 0 : target.x) - 4
    y: (target === parent ? 0 : target.y) - 4
    width: target.width + 8
    height: target.height + 8
    // No corners while hidden: the software renderer still draws a corner image for a hidden
    // rounded rectangle, and most rings are hidden.
    radius: visible ? (frame ? frame.radius : 4) + 4 : 0
    color: "transparent"
    border.width: 2
    border.color: Theme.focus
}
