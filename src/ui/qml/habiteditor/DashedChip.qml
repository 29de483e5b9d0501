import QtQuick
import QtQuick.Shapes
import Quillmoth

// A chip for the choice that is none of the listed ones: a dashed outline until chosen.
ToggleChip {
    id: chip

    background: Item {
        Rectangle {
            anchors.fill: parent
            visible: chip.chosen
            radius: height / 2
            color: chip.fill
            border.width: 2
            border.color: Theme.coralStrong
        }

        Shape {
            anchors.fill: parent
            visible: !chip.chosen
            antialiasing: true

            ShapePath {
                strokeColor: Theme.border
                strokeWidth: 1.5
                strokeStyle: ShapePath.DashLine
                dashPattern: [3, 3]
                fillColor: chip.hovered || chip.down ? Theme.surface2 : "transparent"

                PathSvg {
                    path: {
                        const w = chip.width - 2, h = chip.height - 2, r = h / 2;
                        return `M${1 + r} 1 H${1 + w - r} A${r} ${r} 0 0 1 ${1 + w - r} ${1 + h} H${1 + r} A${r} ${r} 0 0 1 ${1 + r} 1 Z`;
                    }
                }
            }
        }

        FocusRing {
            visible: chip.visualFocus
            target: parent
        }
    }
}
