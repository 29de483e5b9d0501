import QtQuick
import Quillmoth

// A clock time HH:MM, stored the moment it is whole; a half-typed time is not
// stored, and leaving the field shows the stored time again.
QmTextField {
    id: field

    property string key: ""
    property string stored: ""
    property string label: ""
    property bool editing: false

    objectName: "time-" + key
    width: 96
    maximumLength: 5
    horizontalAlignment: TextInput.AlignHCenter
    inputMethodHints: Qt.ImhPreferNumbers
    placeholderText: "--:--"
    Accessible.name: label
    onTextEdited: {
        editing = true;
        Preferences.commitTime(field.key, text);
    }
    onActiveFocusChanged: {
        if (!activeFocus)
            editing = false;
    }

    Binding on text {
        when: !field.editing
        value: field.stored
        restoreMode: Binding.RestoreNone
    }
}
