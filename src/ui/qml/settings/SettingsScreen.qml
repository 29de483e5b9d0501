pragma ComponentBehavior: Bound
import QtQuick
import Quillmoth

// Every preference, stored as soon as a control commits it; no Save button.
PageFrame {
    id: screen

    property string titleKey: ""
    property var params: ({})
    property var query: ({})

    readonly property var stored: Preferences.settings

    objectName: "screen"

    PageHeader {
        title: Messages.t("settings.title")
        subtitle: Messages.t("settings.subtitle")
        helpTopic: "settingsTimer"
    }

    SettingsTimerSection {
        stored: screen.stored
    }

    SettingsDaySection {
        stored: screen.stored
    }

    SettingsFeelSection {
        stored: screen.stored
    }

    SettingsShortcutsSection {
        stored: screen.stored
    }

    SettingsDataSection {
    }

    SettingsAdvancedSection {
        stored: screen.stored
    }

    SettingsAboutSection {
    }
}
