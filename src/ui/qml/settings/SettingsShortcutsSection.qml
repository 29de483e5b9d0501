pragma ComponentBehavior: Bound
import QtQuick
import Quillmoth

// The two global shortcuts, recorded from a pressed combination.
PageSection {
    id: section

    required property var stored

    objectName: "settingsShortcuts"
    title: Messages.t("settings.shortcuts")
    hint: Messages.t("settings.hotkeyHint")

    SettingsCard {
        SettingRow {
            id: captureRow

            label: Messages.t("settings.hotkeyCapture")

            ShortcutField {
                key: "hotkeyCapture"
                stored: section.stored.hotkeyCapture
                display: Preferences.captureDisplay
                refused: Preferences.captureRefused
                label: captureRow.label
                maxWidth: captureRow.width
            }
        }

        SettingRow {
            id: startPauseRow

            label: Messages.t("settings.hotkeyStartPause")

            ShortcutField {
                key: "hotkeyStartPause"
                stored: section.stored.hotkeyStartPause
                display: Preferences.startPauseDisplay
                refused: Preferences.startPauseRefused
                label: startPauseRow.label
                maxWidth: startPauseRow.width
            }
        }
    }
}
