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

    spacing: 6

    function commit() {
        if (!field.editing)
            return;
        Preferences.commitShortcut(shortcut.key, field.text);
        field.editing = false;
    }

    Row {
        spacing: 8

        QmTextField {
            id: field

            property bool editing: false

            objectName: "shortcut-" + shortcut.key
            width: 260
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

        KeyCap {
            objectName: "shortcutShown-" + shortcut.key
            visible: shortcut.display !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: shortcut.display
        }
    }

    Text {
        objectName: "shortcutRefused-" + shortcut.key
        visible: shortcut.refused
        width: field.width
        text: Messages.t("settings.hotkeyRefused")
        color: Theme.coralStrong
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.smallSize
        wrapMode: Text.Wrap
    }
}
