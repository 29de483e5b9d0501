import QtQuick
import QtQuick.Window
import Quillmoth

// The mini timer window; its content comes with the mini timer itself.
Window {
    id: window

    objectName: "miniWindow"
    title: "Quillmoth timer"
    transientParent: null
    visible: false
    width: 240
    height: 132
    color: Theme.bg

    Text {
        anchors.centerIn: parent
        text: "Quillmoth timer"
        color: Theme.text
    }
}
