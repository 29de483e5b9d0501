import QtQuick
import Quillmoth

// A whole number of minutes with the muted "min" after it. The field keeps what
// is typed until Enter or leaving it; then the value is stored when it reads as
// a number in range, and the field shows the stored value again either way.
Row {
    id: minutes

    property string key: ""
    property real stored: 0
    property string label: ""

    spacing: 8

    function commit() {
        if (!field.editing)
            return;
        Preferences.commitMinutes(minutes.key, field.text);
        field.editing = false;
    }

    QmTextField {
        id: field

        property bool editing: false

        objectName: "minutes-" + minutes.key
        width: 88
        horizontalAlignment: TextInput.AlignRight
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        Accessible.name: minutes.label
        onTextEdited: editing = true
        onAccepted: minutes.commit()
        onActiveFocusChanged: {
            if (!activeFocus)
                minutes.commit();
        }

        Binding on text {
            when: !field.editing
            value: String(minutes.stored)
            restoreMode: Binding.RestoreNone
        }
    }

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: Messages.t("settings.minutesSuffix")
        color: Theme.textMuted
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.bodySize
        Accessible.ignored: true
    }
}
