import QtQuick
import QtQuick.Window
import Quillmoth

// The mini timer window: fed by the main window over the timer channels. It
// keeps the place it was dragged to while the program runs.
Window {
    id: window

    property point placedAt: Qt.point(-1, -1)

    objectName: "miniWindow"
    title: Messages.t("focus.miniTimer")
    transientParent: null
    visible: false
    width: WindowSizes.mini.width
    height: WindowSizes.mini.height
    color: Theme.surface

    // Showing again may put the window back where the system likes; put it
    // where the user left it.
    onVisibleChanged: {
        if (!visible || placedAt.x < 0)
            return;
        const place = placedAt;
        Qt.callLater(() => {
            window.x = place.x;
            window.y = place.y;
        });
    }
    onXChanged: remember()
    onYChanged: remember()

    function remember() {
        if (visible)
            placedAt = Qt.point(x, y);
    }

    MiniTimerBridge {
        id: timer

        shown: window.visible

        Component.onCompleted: connectToHost("mini")
    }

    MiniTimerView {
        anchors.fill: parent
        timer: timer
    }
}
