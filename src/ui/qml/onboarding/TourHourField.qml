import QtQuick
import Quillmoth

// A working hour typed as HH:MM: says each whole time as it is typed, and shows the
// last whole one again when left half-typed.
QmTextField {
    id: hourField

    property string whole: ""
    signal changedTo(string time)
    signal submitted

    width: 96
    maximumLength: 5
    horizontalAlignment: TextInput.AlignHCenter
    inputMethodHints: Qt.ImhPreferNumbers
    placeholderText: "--:--"
    Component.onCompleted: text = whole
    onTextEdited: {
        const time = Tour.wholeTime(text);
        if (time !== "")
            hourField.changedTo(time);
    }
    onActiveFocusChanged: {
        if (!activeFocus)
            text = whole;
    }
    onAccepted: hourField.submitted()
}
