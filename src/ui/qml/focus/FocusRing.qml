import QtQuick
import Quillmoth

// The keyboard focus outline: 2 px in the focus colour, 2 px outside its target.
Rectangle {
    property Item target: parent

    x: (target === parent ? 0 : target.x) - 4
    y: (target === parent ? 0 : target.y) - 4
    width: target.width + 8
    height: target.height + 8
    radius: (target.radius !== undefined ? target.radius : 4) + 4
    color: "transparent"
    border.width: 2
    border.color: Theme.focus
}
