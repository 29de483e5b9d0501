import QtQuick
import QtQuick.Window
import Quillmoth

// The mini timer: the disc, then the block's title, its countdown and the
// buttons, or the idle text; a close button in the corner. Pressing on the
// background drags the window; the texts and buttons stay clickable.
Rectangle {
    id: view

    required property MiniTimerBridge timer
    // Drawn inside another window, the view stays where it is put.
    property bool movesWindow: true

    implicitWidth: 240
    implicitHeight: 132
    color: Theme.surface

    // The whole background moves the window. Where the window manager cannot
    // move it (or there is none), the window follows the pointer itself.
    MouseArea {
        id: dragArea

        property point pressedAt
        property point last

        objectName: "miniDragArea"
        anchors.fill: parent
        enabled: view.movesWindow
        onPressed: mouse => {
            const window = view.Window.window;
            pressedAt = Qt.point(mouse.x, mouse.y);
            last = pressedAt;
            if (window && window.startSystemMove())
                mouse.accepted = false;
        }
        onPositionChanged: mouse => {
            const window = view.Window.window;
            if (!window || !pressed)
                return;
            // The same point again is a replay after the window moved, not the pointer.
            if (mouse.x === last.x && mouse.y === last.y)
                return;
            last = Qt.point(mouse.x, mouse.y);
            window.x += mouse.x - pressedAt.x;
            window.y += mouse.y - pressedAt.y;
        }
    }

    Row {
        id: running

        objectName: "miniRunning"
        visible: view.timer.active
        anchors.fill: parent
        anchors.margins: 8
        anchors.rightMargin: 4
        spacing: 10

        ProgressDisc {
            id: disc

            objectName: "miniDisc"
            anchors.verticalCenter: parent.verticalCenter
            size: 84
            remaining: view.timer.remaining
            phase: view.timer.phase
            colour: view.timer.colour !== "" ? view.timer.colour : "--qm-coral"
            label: Messages.t("focus.timerLabel", {
                "count": view.timer.minutesLeft
            })

            Text {
                anchors.centerIn: parent
                text: view.timer.icon
                font.family: Theme.bodyFamily
                font.pixelSize: 28
                Accessible.ignored: true
            }
        }

        Item {
            id: info

            width: running.width - disc.width - running.spacing
            height: running.height

            // Presses here never drag: this part of the window stays clickable.
            MouseArea {
                id: infoArea

                anchors.fill: parent
                hoverEnabled: true
            }

            Column {
                id: lines

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6

                Text {
                    id: title

                    objectName: "miniTitle"
                    // Clear of the close button in the corner.
                    width: parent.width - 24
                    text: view.timer.title
                    color: Theme.text
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.displayFamily
                    font.pixelSize: 15
                    font.weight: Font.DemiBold

                    HoverHandler {
                        id: titleHover
                    }

                    QmToolTip {
                        visible: titleHover.hovered && title.truncated
                        text: view.timer.title
                    }
                }

                Item {
                    objectName: "miniNumbers"
                    visible: view.timer.numbersShown
                    width: parent.width
                    height: 18

                    Text {
                        objectName: "miniStillFlying"
                        visible: view.timer.phase === Phase.Bell
                        anchors.verticalCenter: parent.verticalCenter
                        text: Messages.t("focus.stillFlying")
                        color: Theme.tealStrong
                        font.family: Theme.bodyFamily
                        font.pixelSize: Theme.smallSize
                        font.weight: Font.DemiBold
                    }

                    TimerDigits {
                        objectName: "miniCountdown"
                        visible: view.timer.phase !== Phase.Bell
                        anchors.verticalCenter: parent.verticalCenter
                        text: view.timer.countdown
                        pixelSize: 14
                        colour: Theme.textMuted
                    }
                }

                Row {
                    spacing: 6

                    MiniButton {
                        objectName: "miniToggle"
                        iconName: view.timer.phase === Phase.Paused ? "play" : "pause"
                        text: Messages.t(view.timer.phase === Phase.Paused ? "focus.resume" : "focus.pause")
                        onClicked: view.timer.toggle()
                    }

                    MiniButton {
                        objectName: "miniExtend"
                        visible: view.timer.extendOffered
                        iconName: "plus"
                        text: Messages.t("focus.extend", {
                            "minutes": view.timer.extendMinutes
                        })
                        onClicked: view.timer.extend()
                    }

                    MiniButton {
                        objectName: "miniOpen"
                        iconName: "expand"
                        text: Messages.t("mini.open")
                        onClicked: view.timer.open()
                    }
                }
            }
        }
    }

    Text {
        objectName: "miniIdle"
        visible: !view.timer.active
        anchors.centerIn: parent
        text: Messages.t("mini.idle")
        color: Theme.textMuted
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.smallSize

        // Not a drag handle.
        MouseArea {
            anchors.fill: parent
        }
    }

    MiniButton {
        objectName: "miniHide"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 4
        side: 24
        borderless: true
        iconName: "cross"
        text: Messages.t("mini.hide")
        onClicked: view.timer.hide()
    }
}
