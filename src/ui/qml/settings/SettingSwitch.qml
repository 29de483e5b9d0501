import QtQuick
import Quillmoth

// A switch stored the moment it flips; it always shows the stored value, so a
// write that fails flips it back.
QmSwitch {
    id: control

    property string key: ""
    property bool stored: false
    property string label: ""

    objectName: "switch-" + key
    checked: stored
    Accessible.name: label
    onToggled: {
        Preferences.setSwitch(control.key, control.checked);
        control.checked = Qt.binding(() => control.stored);
    }
}
