pragma ComponentBehavior: Bound
import QtQuick
import Quillmoth

// Where the data lives and the two exports.
PageSection {
    objectName: "settingsData"
    title: Messages.t("settings.data")
    hint: Messages.t("settings.dataBody")

    Flow {
        width: parent.width
        spacing: 8

        ExportButton {
            kind: "json"
            label: Messages.t("settings.exportJson")
        }

        ExportButton {
            kind: "csv"
            label: Messages.t("settings.exportCsv")
        }
    }

    Text {
        objectName: "dataPath"
        width: parent.width
        text: "🗄 " + App.databasePath
        color: Theme.textMuted
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.smallSize
        wrapMode: Text.WrapAnywhere
    }
}
