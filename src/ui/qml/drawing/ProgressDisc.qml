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

    // While the block runs, the wedge is drawn in pieces so that a step of its edge repaints
    // a small box, not the disc: the live piece from the start of the edge's sector up to
    // the edge, boxed tightly, over the sectors the edge has left, which the face paints.
    // Each sector reaches into the next one, so every seam lies under solid colour. Paused
    // (translucent, the overlaps would show) the wedge is drawn whole.
    readonly property discSplit split: Drawing.discSplit(shown, size)
    readonly property bool inPieces: fill === "wedge" && phase !== Phase.Paused && !split.whole
    readonly property bool drawnWhole: fill === "wedge" && !inPieces
    // On their own, so the face is painted again only when one of these moves.
    readonly property int settledFrom: inPieces ? split.settledFrom : 0
    readonly property int liveSector: inPieces ? split.live : 0

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Clock
    Accessible.name: label

    Item {
        id: face

        width: disc.size
        height: disc.size

        // The face, its ticks and the sectors the edge has left stay still for minutes, so
        // they are one image under the live piece.
        DiscFace {
            objectName: "discFace"
            width: disc.size
            height: disc.size
            faceColour: Theme.surface2
            tickColour: Theme.border
            wedgeColour: disc.fillColour
            settledFrom: disc.settledFrom
            settledTo: disc.liveSector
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
            objectName: "discWhole"
            visible: disc.drawnWhole
            anchors.fill: parent
            antialiasing: true
            opacity: disc.phase === Phase.Paused ? 0.45 : 1

            ShapePath {
                strokeColor: "transparent"
                strokeWidth: 0
                fillColor: disc.fillColour
                PathSvg {
                    objectName: "discWholePath"
                    path: disc.drawnWhole ? Drawing.discWedgePath(disc.shown, disc.size) : ""
                }
            }
        }

        DiscPiece {
            objectName: "discLive"
            visible: disc.inPieces
            piece: disc.split.piece
            colour: disc.fillColour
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
        // this alone rather than the rings, ticks and wedge beneath it. It keeps clear of
        // every wedge piece's box (on a disc of 300 pixels), so what a step repaints of the
        // circles stays one rectangle: Qt blends a large rounded image under any other clip
        // on its thread pool, and waking that pool costs more than the blending.
        Rectangle {
            objectName: "discQuietMiddle"
            x: Math.round(disc.k * (100 - 46))
            y: Math.round(disc.k * (100 - 24))
            width: Math.round(disc.k * 92)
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
