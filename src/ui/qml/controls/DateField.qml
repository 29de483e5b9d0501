import QtQuick
import Quillmoth

// A date typed as YYYY-MM-DD; empty means none. `date` holds the last valid
// entry ("" when the field is empty), `valid` is false while the text is not a date.
QmTextField {
    id: field

    property string date: ""
    readonly property bool valid: text.trim() === "" || field.isDate(text.trim())

    width: 160
    placeholderText: "YYYY-MM-DD"
    inputMethodHints: Qt.ImhDate

    function isDate(value) {
        if (!/^\d{4}-\d{2}-\d{2}$/.test(value))
            return false;
        const parsed = new Date(value + "T00:00:00Z");
        return !isNaN(parsed.getTime()) && parsed.toISOString().slice(0, 10) === value;
    }

    Component.onCompleted: text = date
    onTextEdited: {
        const value = text.trim();
        if (value === "")
            date = "";
        else if (isDate(value))
            date = value;
    }
    onDateChanged: {
        if (text.trim() !== date && (date !== "" || valid))
            text = date;
    }

    background: Rectangle {
        radius: 12
        color: Theme.surface
        border.width: field.activeFocus || !field.valid ? 2 : 1
        border.color: !field.valid ? Theme.coralStrong : field.activeFocus ? Theme.teal : Theme.border
    }
}
