import QtQuick
import QtQuick.Window
import Quillmoth

// The quick-capture window: its own connection to the database file, opened
// by the capture shortcut, the tray or the main window's capture button.
Window {
    id: window

    objectName: "captureWindow"
    title: Messages.t("capture.label")
    transientParent: null
    visible: false
    width: WindowSizes.capture.width
    height: WindowSizes.capture.height
    color: Theme.bg

    CaptureBridge {
        id: capture

        Component.onCompleted: connectToHost(App.databasePath)
    }

    CaptureForm {
        anchors.fill: parent
        anchors.margins: 8
        capture: capture
    }
}
