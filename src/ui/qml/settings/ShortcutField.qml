import QtQuick
import Quillmoth

// A global shortcut as text ("CommandOrControl+Shift+Space"). Pressing a
// combination with Ctrl, Alt or Super writes it in that form; plain keys type.
// Leaving the field (Enter leaves it) stores the trimmed text when it changed;
// the desktop registers it, and a refusal is said under the field.
Column {
    id: shortcut

    property string key: ""
    property string stored: ""
    property string display: ""
    property bool refused: false
    property string label: ""
    // The room the row gives; the field narrows to leave the display form beside it.
    property real maxWidth: 400

    spacing: 6

    function commit() {
        if (!field.editing)
            return;
        Preferences.commitShortcut(shortcut.key, field.text);
        field.editing = false;
    }

    QmTextField {
        id: field

        property bool editing: false

        objectName: "shortcut-" + shortcut.key
        width: Math.min(260, shortcut.maxWidth)
        font.family: "monospace"
        font.pixelSize: Theme.smallSize
        Accessible.name: shortcut.label
        Keys.onPressed: event => {
            const recorded = Preferences.recordShortcut(event.key, event.modifiers);
            if (recorded !== "") {
                field.text = recorded;
                field.editing = true;
                event.accepted = true;
            }
        }
        onTextEdited: editing = true
        onAccepted: field.focus = false
        onActiveFocusChanged: {
            if (!activeFocus)
                shortcut.commit();
        }

        Binding on text {
            when: !field.editing
            value: shortcut.stored
            restoreMode: Binding.RestoreNone
        }
    }

    // The shortcut as the desktop shows it, and whether the desktop took it.
    Row {
        width: field.width
        spacing: 8

        KeyCap {
            id: shown

            objectName: "shortcutShown-" + shortcut.key
            visible: shortcut.display !== ""
            text: shortcut.display
        }

        Text {
            objectName: "shortcutRefused-" + shortcut.key
            visible: shortcut.refused
            width: parent.width - (shown.visible ? shown.width + parent.spacing : 0)
            anchors.verticalCenter: parent.verticalCenter
            text: Messages.t("settings.hotkeyRefused")
            color: Theme.coralStrong
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.smallSize
            wrapMode: Text.Wrap
        }
    }
}
