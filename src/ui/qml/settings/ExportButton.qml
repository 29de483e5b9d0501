import QtQuick
import Quillmoth

// Builds one export and asks where to save it; reads "Exported" for two
// seconds once a file was written. A cancelled dialog changes nothing.
QmButton {
    id: button

    property string kind: "json"
    property string label: ""
    property bool exported: false
    property int confirmMs: 2000

    objectName: "export-" + kind
    iconText: "⬇"
    text: exported ? Messages.t("settings.exported") : label
    Accessible.name: text
    onClicked: Preferences.exportData(button.kind)

    Connections {
        target: Preferences

        function onExportFinished(kind: string, saved: bool) {
            if (kind !== button.kind || !saved)
                return;
            button.exported = true;
            confirm.restart();
        }
    }

    Timer {
        id: confirm

        interval: button.confirmMs
        onTriggered: button.exported = false
    }
}
