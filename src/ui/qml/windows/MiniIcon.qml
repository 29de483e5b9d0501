import QtQuick
import QtQuick.Shapes
import Quillmoth

// The mini timer's line icons, drawn in a 16 x 16 box: play, pause, plus,
// expand (two diagonal arrows) and cross.
Item {
    id: icon

    property string name: "play"
    property color colour: Theme.text
    property real size: 16

    readonly property var solid: ({
            "play": "M5 2.5 L13.5 8 L5 13.5 Z",
            "pause": "M3.5 2.5 H7 V13.5 H3.5 Z M9 2.5 H12.5 V13.5 H9 Z"
        })
    readonly property var lines: ({
            "plus": "M8 2.5 V13.5 M2.5 8 H13.5",
            "expand": "M9.5 2.5 H13.5 V6.5 M13.5 2.5 L9 7 M6.5 13.5 H2.5 V9.5 M2.5 13.5 L7 9",
            "cross": "M4 4 L12 12 M12 4 L4 12"
        })

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Shape {
        width: 16
        height: 16
        antialiasing: true
        transform: Scale {
            xScale: icon.size / 16
            yScale: icon.size / 16
        }

        ShapePath {
            strokeWidth: 0
            strokeColor: "transparent"
            fillColor: icon.colour
            joinStyle: ShapePath.RoundJoin
            PathSvg {
                path: icon.solid[icon.name] || ""
            }
        }

        ShapePath {
            strokeWidth: 1.8
            strokeColor: icon.colour
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg {
                path: icon.lines[icon.name] || ""
            }
        }
    }
}
