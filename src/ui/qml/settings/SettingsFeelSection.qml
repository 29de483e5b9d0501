pragma ComponentBehavior: Bound
import QtQuick
import Quillmoth

// Sounds, the mascot, notifications, motion and theme.
PageSection {
    id: section

    required property var stored

    objectName: "settingsFeel"
    title: Messages.t("settings.feel")

    SettingsCard {
        SettingRow {
            id: soundsRow

            label: Messages.t("settings.sounds")

            SettingSwitch {
                key: "soundsEnabled"
                stored: section.stored.soundsEnabled
                label: soundsRow.label
            }
        }

        SettingRow {
            id: volumeRow

            visible: section.stored.soundsEnabled
            label: Messages.t("settings.volume")

            SettingSlider {
                key: "soundVolume"
                from: 0
                to: 1
                stored: section.stored.soundVolume
                label: volumeRow.label
                onPressedChanged: {
                    if (!pressed)
                        Preferences.playVolumeSample();
                }
            }
        }

        SettingRow {
            id: focusSoundRow

            label: Messages.t("settings.focusSound")
            hint: Messages.t("settings.focusSoundHint")

            SettingSwitch {
                key: "focusSound"
                stored: section.stored.focusSound
                label: focusSoundRow.label
            }
        }

        SettingRow {
            id: soundKindRow

            visible: section.stored.focusSound
            wideControl: true
            label: Messages.t("settings.focusSoundKind")

            SettingChoice {
                key: "focusSoundKind"
                width: parent.width
                label: soundKindRow.label
                stored: section.stored.focusSoundKind
                options: [{
                        "value": "pink",
                        "label": Messages.t("focus.soundPink"),
                        "hint": Messages.t("settings.pinkHint")
                    }, {
                        "value": "white",
                        "label": Messages.t("focus.soundWhite"),
                        "hint": Messages.t("settings.whiteHint")
                    }]
            }
        }

        SettingRow {
            id: focusVolumeRow

            visible: section.stored.focusSound
            label: Messages.t("settings.focusSoundVolume")

            SettingSlider {
                key: "focusSoundVolume"
                from: 0.05
                to: 1
                stored: section.stored.focusSoundVolume
                label: focusVolumeRow.label
            }
        }

        SettingRow {
            id: mascotRow

            label: Messages.t("settings.mascot")
            hint: Messages.t("settings.mascotHint")

            SettingSwitch {
                key: "mascotEnabled"
                stored: section.stored.mascotEnabled
                label: mascotRow.label
            }
        }

        SettingRow {
            id: notificationsRow

            label: Messages.t("settings.notifications")

            SettingSwitch {
                key: "notificationsEnabled"
                stored: section.stored.notificationsEnabled
                label: notificationsRow.label
            }
        }

        SettingRow {
            id: motionRow

            wideControl: true
            label: Messages.t("settings.motion")

            SettingChoice {
                key: "motion"
                width: parent.width
                label: motionRow.label
                stored: section.stored.motion
                options: [{
                        "value": "system",
                        "label": Messages.t("settings.motionSystem")
                    }, {
                        "value": "reduced",
                        "label": Messages.t("settings.motionReduced")
                    }, {
                        "value": "full",
                        "label": Messages.t("settings.motionFull")
                    }]
            }
        }

        SettingRow {
            id: themeRow

            wideControl: true
            label: Messages.t("settings.theme")

            SettingChoice {
                key: "theme"
                width: parent.width
                label: themeRow.label
                stored: section.stored.theme
                options: [{
                        "value": "system",
                        "label": Messages.t("settings.themeSystem")
                    }, {
                        "value": "light",
                        "label": Messages.t("settings.themeLight")
                    }, {
                        "value": "dark",
                        "label": Messages.t("settings.themeDark")
                    }]
            }
        }
    }
}
