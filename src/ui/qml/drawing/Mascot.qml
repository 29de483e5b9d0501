import QtQuick
import QtQuick.Shapes
import Quillmoth

// The flamingo of icons/quillmoth.svg (its group "flamingo"), path for path,
// split into a body and a head that move; a test holds the two drawings equal,
// so change the paths in both. Drawn in its 440 x 740 box from (300, 140).
// Poses: idle, celebrate (hops), nod (head nods), shrug (shrugs, straight eye)
// and checkin (head tilts). The pose plays when drawn and whenever pose or
// playKey change.
Item {
    id: mascot

    property int size: 96
    property string pose: "idle"
    property var playKey: 0
    property string title: ""
    property color colour: Theme.coral
    property color cutColour: Theme.bg
    property real standingLegWidth: 26
    property real foldedLegWidth: 24

    implicitWidth: size * 440 / 740
    implicitHeight: size
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: title
    Accessible.ignored: title === ""

    function play() {
        bodyAnimation.stop();
        headAnimation.stop();
        bodyLift.y = 0;
        bodyTurn.angle = 0;
        bodyStretch.xScale = 1;
        headTurn.angle = 0;
        if (Theme.reducedMotion)
            return;
        if (pose === "celebrate" || pose === "shrug")
            bodyAnimation.start();
        else if (pose === "nod" || pose === "checkin")
            headAnimation.start();
    }

    onPoseChanged: play()
    onPlayKeyChanged: play()
    Component.onCompleted: play()

    Item {
        id: box

        width: 440
        height: 740
        transform: Scale {
            xScale: mascot.size / 740
            yScale: mascot.size / 740
        }

        Item {
            id: body

            anchors.fill: parent
            transform: [
                Scale {
                    id: bodyStretch

                    origin.x: 220
                    origin.y: 666
                    xScale: 1
                },
                Rotation {
                    id: bodyTurn

                    origin.x: 220
                    origin.y: 666
                },
                Translate {
                    id: bodyLift
                }
            ]

            Shape {
                x: -300
                y: -140
                width: 740
                height: 880
                antialiasing: true

                ShapePath {
                    strokeColor: mascot.colour
                    strokeWidth: mascot.standingLegWidth
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    joinStyle: ShapePath.RoundJoin
                    PathSvg {
                        path: "M516 560 L516 842 L566 842"
                    }
                }
                ShapePath {
                    strokeColor: mascot.colour
                    strokeWidth: mascot.foldedLegWidth
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    joinStyle: ShapePath.RoundJoin
                    PathSvg {
                        path: "M520 586 L418 632 L534 676 L548 716"
                    }
                }
                ShapePath {
                    strokeColor: "transparent"
                    strokeWidth: 0
                    fillColor: mascot.colour
                    PathSvg {
                        path: "M330 556 C 352 456, 438 384, 532 380 C 612 376, 666 420, 664 476 C 662 530, 610 566, 540 566 C 470 566, 420 540, 386 530 C 366 524, 344 538, 330 556 Z"
                    }
                }
                ShapePath {
                    strokeColor: mascot.cutColour
                    strokeWidth: 12
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathSvg {
                        path: "M412 530 C 446 512, 490 508, 526 516"
                    }
                }
            }

            Item {
                id: head

                anchors.fill: parent
                transform: Rotation {
                    id: headTurn

                    origin.x: 255.2
                    origin.y: 222
                }

                Shape {
                    x: -300
                    y: -140
                    width: 740
                    height: 880
                    antialiasing: true

                    ShapePath {
                        strokeColor: mascot.colour
                        strokeWidth: 50
                        fillColor: "transparent"
                        capStyle: ShapePath.RoundCap
                        PathSvg {
                            path: "M586 418 C 620 356, 520 330, 516 270 C 512 220, 548 196, 578 200"
                        }
                    }
                    ShapePath {
                        strokeColor: "transparent"
                        strokeWidth: 0
                        fillColor: mascot.colour
                        PathSvg {
                            path: "M526 218 A56 56 0 1 1 638 218 A56 56 0 1 1 526 218 Z"
                        }
                    }
                    ShapePath {
                        strokeColor: "transparent"
                        strokeWidth: 0
                        fillColor: mascot.colour
                        PathSvg {
                            path: "M628 210 C 664 200, 704 222, 700 266 C 698 286, 690 300, 682 306 C 676 284, 664 262, 640 250 C 630 244, 624 232, 628 210 Z"
                        }
                    }
                    ShapePath {
                        strokeColor: mascot.cutColour
                        strokeWidth: 9
                        fillColor: "transparent"
                        capStyle: ShapePath.RoundCap
                        PathSvg {
                            path: "M640 207 C 638 226, 640 242, 650 254"
                        }
                    }
                    ShapePath {
                        strokeColor: mascot.cutColour
                        strokeWidth: 11
                        fillColor: "transparent"
                        capStyle: ShapePath.RoundCap
                        PathSvg {
                            path: mascot.pose === "shrug" ? "M574 210 L612 210" : "M574 214 C 584 198, 604 198, 612 214"
                        }
                    }
                }
            }
        }
    }

    // qm-hop (twice) and qm-shrug (once) move the body.
    SequentialAnimation {
        id: bodyAnimation

        loops: mascot.pose === "celebrate" ? 2 : 1

        ParallelAnimation {
            NumberAnimation {
                target: bodyLift
                property: "y"
                to: mascot.pose === "celebrate" ? -74 : -29.6
                duration: mascot.pose === "celebrate" ? 210 : 360
                easing.type: Easing.InOutQuad
            }
            NumberAnimation {
                target: bodyTurn
                property: "angle"
                to: mascot.pose === "celebrate" ? -4 : 0
                duration: mascot.pose === "celebrate" ? 210 : 360
                easing.type: Easing.InOutQuad
            }
            NumberAnimation {
                target: bodyStretch
                property: "xScale"
                to: mascot.pose === "shrug" ? 1.03 : 1
                duration: mascot.pose === "celebrate" ? 210 : 360
                easing.type: Easing.InOutQuad
            }
        }
        ParallelAnimation {
            NumberAnimation {
                target: bodyLift
                property: "y"
                to: 0
                duration: mascot.pose === "celebrate" ? 210 : 540
                easing.type: Easing.InOutQuad
            }
            NumberAnimation {
                target: bodyTurn
                property: "angle"
                to: mascot.pose === "celebrate" ? 3 : 0
                duration: mascot.pose === "celebrate" ? 210 : 540
                easing.type: Easing.InOutQuad
            }
            NumberAnimation {
                target: bodyStretch
                property: "xScale"
                to: 1
                duration: mascot.pose === "celebrate" ? 210 : 540
                easing.type: Easing.InOutQuad
            }
        }
        NumberAnimation {
            target: bodyTurn
            property: "angle"
            to: 0
            duration: mascot.pose === "celebrate" ? 280 : 0
            easing.type: Easing.InOutQuad
        }
    }

    // qm-nod (twice) and qm-tilt (once) turn the head.
    SequentialAnimation {
        id: headAnimation

        loops: mascot.pose === "nod" ? 2 : 1

        NumberAnimation {
            target: headTurn
            property: "angle"
            to: mascot.pose === "nod" ? 9 : -8
            duration: mascot.pose === "nod" ? 228 : 600
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            target: headTurn
            property: "angle"
            to: mascot.pose === "nod" ? -2 : 0
            duration: mascot.pose === "nod" ? 228 : 600
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            target: headTurn
            property: "angle"
            to: 0
            duration: mascot.pose === "nod" ? 194 : 0
            easing.type: Easing.InOutQuad
        }
    }
}
