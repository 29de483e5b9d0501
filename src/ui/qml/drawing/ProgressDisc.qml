pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Quillmoth

// The timer's face: a disc whose coloured wedge is the part of the block still
// to go, shrinking anticlockwise towards 12 o'clock. Laid out in a 200 x 200
// box (k maps it onto pixels, drawn at full size so edges stay smooth);
// whatever is put inside sits centred on top.
Item {
    id: disc

    property real remaining: 1
    property int phase: Phase.Focus
    property var colour: "--qm-coral"
    property int size: 280
    property string label: ""
    default property alias content: centre.data

    readonly property real k: size / 200
    // What the wedge shows of `remaining`: it moves only in steps of two pixels at the rim, so
    // the drawing's bindings below run when the wedge moves rather than every second.
    readonly property real shown: Drawing.discShownRemaining(remaining, size)
    readonly property string fill: Drawing.discFill(shown)
    readonly property color fillColour: Theme.resolve(colour)
    readonly property bool breathing: phase === Phase.WrapUp && !Theme.reducedMotion

    // A tick moves the wedge's edge within one quarter of the disc. The quarters it has
    // already left are drawn on their own and stay put, and the whole wedge is shown only
    // through that quarter's box, so a tick repaints a quarter of the disc instead of all
    // of it. The box reaches a few pixels past the quarter, so the settled part's edges lie
    // under the wedge's solid colour; only twelve o'clock is kept out of it, where both
    // would draw the same edge. While the edge is still close to twelve the box is the top
    // half and the settled part the bottom one. Translucent (paused) the overlap would
    // show, so then the wedge is drawn whole.
    readonly property real rimPx: Drawing.discRadius * k
    readonly property real edgeAngle: 2 * Math.PI * Math.max(0, Math.min(1, shown))
    readonly property bool quartered: fill === "wedge" && phase !== Phase.Paused
    readonly property int quarter: quartered ? Math.max(0, Math.min(3, Math.floor((edgeAngle - 3 / rimPx) / (Math.PI / 2)))) : -1
    readonly property bool nearTwelve: quarter === 3 && edgeAngle > 2 * Math.PI - 8 / rimPx
    // Past the side where the settled part ends, just enough to cover its edge; wider on
    // the side the moving edge may stray over, and past the rim and twelve o'clock for the
    // wedge's own soft edges.
    readonly property rect liveBox: {
        if (!quartered)
            return Qt.rect(0, 0, size, size);
        const c = 100 * k, r = rimPx, settledSide = 2, farSide = 5, rimSide = 3;
        const left = [c - rimSide, c - farSide, c - r - rimSide, c - r - rimSide][quarter];
        const right = [c + r + rimSide, c + r + rimSide, c + settledSide, nearTwelve ? c + r + rimSide : c - 1][quarter];
        const top = [c - r - rimSide, c - settledSide, c - farSide, c - r - rimSide][quarter];
        const bottom = [c + farSide, c + r + rimSide, c + r + rimSide, c + settledSide][quarter];
        return Qt.rect(Math.floor(left), Math.floor(top), Math.ceil(right) - Math.floor(left), Math.ceil(bottom) - Math.floor(top));
    }
    // The wedge seen through that box needs only the quarter before the edge's and on;
    // whatever else of it the box holds lies under the centre hole.
    readonly property int wedgeFrom: quartered && !nearTwelve ? Math.max(0, quarter - 1) : 0
    // The quarters the edge has left (while it is near twelve: the bottom half).
    readonly property string settledPath: Drawing.discQuartersPath(nearTwelve ? 1 : 0, nearTwelve ? 3 : quarter, size)

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Clock
    Accessible.name: label

    Item {
        id: face

        width: disc.size
        height: disc.size

        DiscCircle {
            k: disc.k
            r: 96
            color: Theme.surface2
        }

        // Each tick is a drawing of its own, boxed tightly, so a step of the wedge redraws
        // only the ticks beside its edge rather than all twelve.
        Repeater {
            model: 12

            delegate: Shape {
                id: tick

                required property int index
                readonly property real angle: index * Math.PI / 6
                readonly property real outerX: disc.k * (100 + 93 * Math.sin(angle))
                readonly property real outerY: disc.k * (100 - 93 * Math.cos(angle))
                readonly property real innerX: disc.k * (100 + 87 * Math.sin(angle))
                readonly property real innerY: disc.k * (100 - 87 * Math.cos(angle))
                // Half the stroke for the round caps, and a pixel for the soft edge.
                readonly property real margin: 0.75 * disc.k + 1

                x: Math.floor(Math.min(outerX, innerX) - margin)
                y: Math.floor(Math.min(outerY, innerY) - margin)
                width: Math.ceil(Math.max(outerX, innerX) + margin) - x
                height: Math.ceil(Math.max(outerY, innerY) + margin) - y
                antialiasing: true

                ShapePath {
                    strokeColor: Theme.border
                    strokeWidth: 1.5 * disc.k
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    startX: tick.outerX - tick.x
                    startY: tick.outerY - tick.y

                    PathLine {
                        x: tick.innerX - tick.x
                        y: tick.innerY - tick.y
                    }
                }
            }
        }

        DiscCircle {
            objectName: "discFull"
            k: disc.k
            visible: disc.fill === "full"
            r: 92
            color: disc.fillColour
            opacity: disc.phase === Phase.Paused ? 0.45 : 1
        }

        Shape {
            objectName: "discSettled"
            visible: disc.settledPath !== ""
            anchors.fill: parent
            antialiasing: true

            ShapePath {
                strokeColor: "transparent"
                strokeWidth: 0
                fillColor: disc.fillColour
                PathSvg {
                    path: disc.settledPath
                }
            }
        }

        Item {
            objectName: "discLiveBox"
            visible: disc.fill === "wedge"
            x: disc.liveBox.x
            y: disc.liveBox.y
            width: disc.liveBox.width
            height: disc.liveBox.height
            clip: true

            Shape {
                objectName: "discWedge"
                x: -parent.x
                y: -parent.y
                width: disc.size
                height: disc.size
                antialiasing: true
                opacity: disc.phase === Phase.Paused ? 0.45 : 1

                ShapePath {
                    strokeColor: "transparent"
                    strokeWidth: 0
                    fillColor: disc.fillColour
                    PathSvg {
                        objectName: "discWedgePath"
                        path: Drawing.discWedgePath(disc.shown, disc.size, disc.wedgeFrom)
                    }
                }
            }
        }

        DiscCircle {
            objectName: "discWrapUpRing"
            k: disc.k
            visible: disc.phase === Phase.WrapUp
            r: 95.5
            color: "transparent"
            border.width: 3 * disc.k
            border.color: Theme.sun
        }

        Shape {
            objectName: "discBellRing"
            visible: disc.phase === Phase.Bell
            anchors.fill: parent
            antialiasing: true

            ShapePath {
                strokeColor: Theme.teal
                strokeWidth: 4 * disc.k
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                strokeStyle: ShapePath.DashLine
                // In stroke widths: 2 px dashes, 8 px gaps.
                dashPattern: [0.5, 2]
                PathAngleArc {
                    centerX: 100 * disc.k
                    centerY: 100 * disc.k
                    radiusX: 92 * disc.k
                    radiusY: 92 * disc.k
                    startAngle: -90
                    sweepAngle: 360
                }
            }
        }

        DiscCircle {
            k: disc.k
            r: 58
            color: Theme.surface
        }

        // The plain middle of that circle again, as one opaque rectangle: the software
        // renderer skips whatever an opaque rectangle covers, so a changing digit repaints
        // this alone rather than the rings, ticks and wedge beneath it.
        Rectangle {
            objectName: "discQuietMiddle"
            x: Math.round(disc.k * (100 - 52.5))
            y: Math.round(disc.k * (100 - 24))
            width: Math.round(disc.k * 105)
            height: Math.round(disc.k * 48)
            color: Theme.surface
        }

        // Never in a hidden or minimised window: an animation nobody sees still wakes the
        // program sixty times a second.
        SequentialAnimation {
            objectName: "discBreathing"
            running: disc.breathing && disc.Window.visibility !== Window.Hidden && disc.Window.visibility !== Window.Minimized
            loops: Animation.Infinite
            onStopped: {
                face.scale = 1;
                face.opacity = 1;
            }

            ParallelAnimation {
                NumberAnimation {
                    target: face
                    property: "scale"
                    to: 1.015
                    duration: 1600
                    easing.type: Easing.InOutQuad
                }
                NumberAnimation {
                    target: face
                    property: "opacity"
                    to: 0.92
                    duration: 1600
                    easing.type: Easing.InOutQuad
                }
            }
            ParallelAnimation {
                NumberAnimation {
                    target: face
                    property: "scale"
                    to: 1
                    duration: 1600
                    easing.type: Easing.InOutQuad
                }
                NumberAnimation {
                    target: face
                    property: "opacity"
                    to: 1
                    duration: 1600
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }

    Item {
        id: centre

        anchors.centerIn: parent
        width: disc.size * 116 / 200
        height: width
    }
}
