import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// A 0-1 level in steps, stored on every move.
Slider {
    id: control

    property string key: ""
    property real stored: 0
    property string label: ""

    objectName: "slider-" + key
    implicitWidth: 200
    implicitHeight: 28
    stepSize: 0.05
    snapMode: Slider.SnapAlways
    value: stored
    focusPolicy: Qt.StrongFocus
    Accessible.name: label
    onMoved: {
        Preferences.setSlider(control.key, control.value);
        control.value = Qt.binding(() => control.stored);
    }

    background: Rectangle {
        x: control.leftPadding
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.availableWidth
        height: 6
        radius: 3
        color: Theme.surface2
        border.color: Theme.border

        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: 3
            color: Theme.teal
        }
    }

    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: 20
        height: 20
        radius: 10
        color: Theme.surface
        border.width: 2
        border.color: control.pressed || control.visualFocus ? Theme.tealStrong : Theme.teal

        FocusRing {
            visible: control.visualFocus
            target: parent
        }
    }
}
