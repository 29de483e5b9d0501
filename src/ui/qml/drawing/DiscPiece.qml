import QtQuick
import QtQuick.Shapes
import Quillmoth

// One piece of the timer disc's wedge, in the box its outline needs.
Shape {
    id: shape

    property discPiece piece
    property color colour

    x: piece.x
    y: piece.y
    width: piece.width
    height: piece.height
    antialiasing: true

    ShapePath {
        strokeColor: "transparent"
        strokeWidth: 0
        fillColor: shape.colour
        PathSvg {
            path: shape.piece.path
        }
    }
}
