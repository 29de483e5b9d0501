import QtQuick
import QtQuick.Window
import Quillmoth

// The quick-capture window; its content comes with the capture feature.
Window {
    id: window

    objectName: "captureWindow"
    title: "Quick capture"
    transientParent: null
    visible: false
    width: 560
    height: 132
    color: Theme.bg

    Text {
        anchors.centerIn: parent
        text: "Quick capture"
        color: Theme.text
    }
}
