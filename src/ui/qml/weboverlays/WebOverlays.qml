pragma ComponentBehavior: Bound
import QtQuick
import Quillmoth

// The mini timer and the quick capture as boxes over every screen, for when
// the main window runs alone. With the desktop host they have windows of
// their own and this draws nothing.
Item {
    id: overlays

    // Where the keyboard goes back to when the capture box closes.
    property Item focusBefore: null

    objectName: "webOverlays"
    visible: bridge.active

    WebOverlaysBridge {
        id: bridge

        Component.onCompleted: attach(App)
    }

    Item {
        id: miniBox

        objectName: "webMiniBox"
        visible: bridge.miniVisible
        x: 16
        // Narrow windows keep their tab bar (60 px) reachable under the box.
        y: overlays.height - height - 16 - (overlays.width < Theme.wideBreakpoint ? 60 : 0)
        width: 240
        height: WindowSizes.mini.height
        Accessible.role: Accessible.Pane
        Accessible.name: Messages.t("focus.miniTimer")

        SoftShadow {
            anchors.fill: parent
            radius: Theme.radiusSmall
        }

        // Clicks on the box stay with it, not with the screen underneath.
        MouseArea {
            anchors.fill: parent
        }

        MiniTimerView {
            anchors.fill: parent
            timer: bridge.timer
            movesWindow: false
            radius: Theme.radiusSmall
            border.color: Theme.border
            border.width: 1
        }
    }

    Item {
        id: captureBox

        objectName: "webCaptureBox"
        visible: bridge.captureOpen
        y: 64
        width: Math.min(overlays.width * 0.92, 560)
        x: Math.round((overlays.width - width) / 2)
        height: WindowSizes.capture.height
        Accessible.role: Accessible.Dialog
        Accessible.name: Messages.t("capture.label")

        onVisibleChanged: {
            if (visible) {
                overlays.focusBefore = overlays.Window.activeFocusItem;
            } else if (overlays.focusBefore) {
                overlays.focusBefore.forceActiveFocus();
                overlays.focusBefore = null;
            }
        }

        SoftShadow {
            anchors.fill: parent
            radius: Theme.radius
        }

        Rectangle {
            anchors.fill: parent
            radius: Theme.radius
            color: Theme.bg
            border.color: Theme.border
            border.width: 1

            MouseArea {
                anchors.fill: parent
            }

            // Built only while open: the desktop program never needs it, and
            // each opening starts from a new form anyway.
            Repeater {
                model: bridge.captureOpen ? 1 : 0

                CaptureForm {
                    anchors.fill: parent
                    anchors.margins: 8
                    capture: bridge.capture
                }
            }
        }
    }
}
