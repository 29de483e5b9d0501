pragma ComponentBehavior: Bound
import QtQuick
import Quillmoth

// What this program is and its promise about the data.
PageSection {
    objectName: "settingsAbout"
    title: Messages.t("settings.about")

    Text {
        objectName: "aboutLine"
        width: parent.width
        text: Messages.t("app.name") + " · " + Messages.t("settings.version", {
                "version": Preferences.version
            }) + " · " + Messages.t("app.tagline")
        color: Theme.textMuted
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.smallSize
        wrapMode: Text.Wrap
    }

    Text {
        width: parent.width
        text: Messages.t("settings.honesty")
        color: Theme.textMuted
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.smallSize
        wrapMode: Text.Wrap
    }
}
