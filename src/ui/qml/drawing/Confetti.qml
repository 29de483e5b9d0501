pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Round pieces bursting from the middle of their container; decorative.
Item {
    id: confetti

    property int count: 14
    property var playKey: 0

    anchors.fill: parent
    Accessible.ignored: true
    enabled: false

    Repeater {
        id: pieces

        model: confetti.count

        Rectangle {
            id: piece

            required property int index
            readonly property real angle: index / confetti.count * 2 * Math.PI
            readonly property real distance: 50 + ((index * 37) % 40)
            readonly property real dx: Math.cos(angle) * distance
            readonly property real dy: Math.sin(angle) * distance - 20
            readonly property real diameter: 6 + (index % 3) * 2

            width: diameter
            height: diameter
            radius: diameter / 2
            color: [Theme.coral, Theme.teal, Theme.sun][index % 3]
            x: confetti.width / 2 - diameter / 2
            y: confetti.height / 2 - diameter / 2
            opacity: 0
            scale: 0.6

            transform: Translate {
                id: shift
            }

            function burst() {
                flight.stop();
                shift.x = 0;
                shift.y = 0;
                opacity = 0;
                scale = 0.6;
                if (Theme.reducedMotion)
                    return;
                flight.start();
            }

            Component.onCompleted: burst()

            SequentialAnimation {
                id: flight

                PauseAnimation {
                    duration: (piece.index % 5) * 30
                }
                ParallelAnimation {
                    NumberAnimation {
                        target: shift
                        property: "x"
                        to: piece.dx
                        duration: 900
                        easing.type: Easing.OutCubic
                    }
                    NumberAnimation {
                        target: shift
                        property: "y"
                        to: piece.dy
                        duration: 900
                        easing.type: Easing.OutCubic
                    }
                    NumberAnimation {
                        target: piece
                        property: "scale"
                        to: 1
                        duration: 900
                        easing.type: Easing.OutCubic
                    }
                    SequentialAnimation {
                        NumberAnimation {
                            target: piece
                            property: "opacity"
                            to: 1
                            duration: 180
                        }
                        NumberAnimation {
                            target: piece
                            property: "opacity"
                            to: 0
                            duration: 720
                        }
                    }
                }
            }
        }
    }

    onPlayKeyChanged: {
        for (let i = 0; i < pieces.count; ++i)
            pieces.itemAt(i).burst();
    }
}
