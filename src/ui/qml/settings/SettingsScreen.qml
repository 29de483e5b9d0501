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

    PageSection {
        objectName: "settingsTimer"
        title: Messages.t("settings.timer")

        SettingsCard {
            Repeater {
                model: [
                    { "key": "blockMinutesLow", "label": "settings.blockLow", "hint": "" },
                    { "key": "blockMinutesMedium", "label": "settings.blockMedium", "hint": "" },
                    { "key": "blockMinutesHigh", "label": "settings.blockHigh", "hint": "" },
                    { "key": "extendMinutes", "label": "settings.extend", "hint": "" },
                    { "key": "blockCapMinutes", "label": "settings.cap", "hint": "" },
                    { "key": "wrapUpMinutes", "label": "settings.wrapUp", "hint": "" },
                    { "key": "starterMinutes", "label": "settings.starter", "hint": "settings.starterHint" },
                    { "key": "quickTasksMinutes", "label": "settings.quickTasks", "hint": "settings.quickTasksHint" },
                    { "key": "sessionGapMinutes", "label": "settings.sessionGap", "hint": "settings.sessionGapHint" }
                ]

                delegate: SettingRow {
                    id: minutesRow

                    required property var modelData

                    label: Messages.t(modelData.label)
                    hint: modelData.hint !== "" ? Messages.t(modelData.hint) : ""

                    MinutesField {
                        key: minutesRow.modelData.key
                        stored: screen.stored[minutesRow.modelData.key]
                        label: minutesRow.label
                    }
                }
            }

            SettingRow {
                id: numbersRow

                label: Messages.t("settings.showNumbers")
                hint: Messages.t("settings.showNumbersHint")

                SettingSwitch {
                    key: "showTimerNumbers"
                    stored: screen.stored.showTimerNumbers
                    label: numbersRow.label
                }
            }

            SettingRow {
                id: miniRow

                label: Messages.t("settings.miniOnStart")

                SettingSwitch {
                    key: "openMiniTimerOnStart"
                    stored: screen.stored.openMiniTimerOnStart
                    label: miniRow.label
                }
            }

            SettingRow {
                id: taskbarRow

                objectName: "closeToTaskbarRow"
                visible: Preferences.offersCloseToTaskbar
                label: Messages.t("settings.closeToTaskbar")
                hint: Messages.t("settings.closeToTaskbarHint")

                SettingSwitch {
                    key: "closeToTaskbar"
                    stored: screen.stored.closeToTaskbar
                    label: taskbarRow.label
                }
            }
        }
    }

    PageSection {
        objectName: "settingsDay"
        title: Messages.t("settings.day")

        SettingsCard {
            SettingRow {
                id: startRow

                label: Messages.t("settings.workStart")

                TimeField {
                    key: "workStart"
                    stored: screen.stored.workStart
                    label: startRow.label
                }
            }

            SettingRow {
                id: endRow

                label: Messages.t("settings.workEnd")

                TimeField {
                    key: "workEnd"
                    stored: screen.stored.workEnd
                    label: endRow.label
                }
            }

            SettingRow {
                id: lunchRow

                label: Messages.t("settings.lunch")

                SettingSwitch {
                    key: "lunchEnabled"
                    stored: screen.stored.lunchEnabled
                    label: lunchRow.label
                }
            }

            SettingRow {
                id: lunchAtRow

                visible: screen.stored.lunchEnabled
                label: Messages.t("settings.lunchStart")

                TimeField {
                    key: "lunchStart"
                    stored: screen.stored.lunchStart
                    label: lunchAtRow.label
                }
            }

            SettingRow {
                id: lunchLengthRow

                visible: screen.stored.lunchEnabled
                label: Messages.t("settings.lunchMinutes")

                MinutesField {
                    key: "lunchMinutes"
                    stored: screen.stored.lunchMinutes
                    label: lunchLengthRow.label
                }
            }

            SettingRow {
                id: focusCountRow

                label: Messages.t("settings.focusPerDay")

                SettingChoice {
                    key: "focusProjectsPerDay"
                    width: 240
                    label: focusCountRow.label
                    stored: screen.stored.focusProjectsPerDay
                    options: [{ "value": 1, "label": "1" }, { "value": 2, "label": "2" }, { "value": 3, "label": "3" }]
                }
            }
        }
    }

    PageSection {
        objectName: "settingsFeel"
        title: Messages.t("settings.feel")

        SettingsCard {
            SettingRow {
                id: soundsRow

                label: Messages.t("settings.sounds")

                SettingSwitch {
                    key: "soundsEnabled"
                    stored: screen.stored.soundsEnabled
                    label: soundsRow.label
                }
            }

            SettingRow {
                id: volumeRow

                visible: screen.stored.soundsEnabled
                label: Messages.t("settings.volume")

                SettingSlider {
                    key: "soundVolume"
                    from: 0
                    to: 1
                    stored: screen.stored.soundVolume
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
                    stored: screen.stored.focusSound
                    label: focusSoundRow.label
                }
            }

            SettingRow {
                id: soundKindRow

                visible: screen.stored.focusSound
                wideControl: true
                label: Messages.t("settings.focusSoundKind")

                SettingChoice {
                    key: "focusSoundKind"
                    width: parent.width
                    label: soundKindRow.label
                    stored: screen.stored.focusSoundKind
                    options: [
                        { "value": "pink", "label": Messages.t("focus.soundPink"), "hint": Messages.t("settings.pinkHint") },
                        { "value": "white", "label": Messages.t("focus.soundWhite"), "hint": Messages.t("settings.whiteHint") }
                    ]
                }
            }

            SettingRow {
                id: focusVolumeRow

                visible: screen.stored.focusSound
                label: Messages.t("settings.focusSoundVolume")

                SettingSlider {
                    key: "focusSoundVolume"
                    from: 0.05
                    to: 1
                    stored: screen.stored.focusSoundVolume
                    label: focusVolumeRow.label
                }
            }

            SettingRow {
                id: mascotRow

                label: Messages.t("settings.mascot")
                hint: Messages.t("settings.mascotHint")

                SettingSwitch {
                    key: "mascotEnabled"
                    stored: screen.stored.mascotEnabled
                    label: mascotRow.label
                }
            }

            SettingRow {
                id: notificationsRow

                label: Messages.t("settings.notifications")

                SettingSwitch {
                    key: "notificationsEnabled"
                    stored: screen.stored.notificationsEnabled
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
                    stored: screen.stored.motion
                    options: [
                        { "value": "system", "label": Messages.t("settings.motionSystem") },
                        { "value": "reduced", "label": Messages.t("settings.motionReduced") },
                        { "value": "full", "label": Messages.t("settings.motionFull") }
                    ]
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
                    stored: screen.stored.theme
                    options: [
                        { "value": "system", "label": Messages.t("settings.themeSystem") },
                        { "value": "light", "label": Messages.t("settings.themeLight") },
                        { "value": "dark", "label": Messages.t("settings.themeDark") }
                    ]
                }
            }
        }
    }

    PageSection {
        objectName: "settingsShortcuts"
        title: Messages.t("settings.shortcuts")
        hint: Messages.t("settings.hotkeyHint")

        SettingsCard {
            SettingRow {
                id: captureRow

                label: Messages.t("settings.hotkeyCapture")

                ShortcutField {
                    key: "hotkeyCapture"
                    stored: screen.stored.hotkeyCapture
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
                    stored: screen.stored.hotkeyStartPause
                    display: Preferences.startPauseDisplay
                    refused: Preferences.startPauseRefused
                    label: startPauseRow.label
                    maxWidth: startPauseRow.width
                }
            }
        }
    }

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

    PageSection {
        objectName: "settingsAdvanced"
        title: Messages.t("settings.advanced")

        SettingsCard {
            Repeater {
                model: Preferences.featureFlags

                delegate: SettingRow {
                    id: flagRow

                    required property string modelData

                    label: Messages.t("settings.flag." + modelData)

                    QmSwitch {
                        objectName: "flag-" + flagRow.modelData
                        checked: screen.stored.featureEnabled(flagRow.modelData)
                        Accessible.name: flagRow.label
                        onToggled: {
                            Preferences.setFeatureFlag(flagRow.modelData, checked);
                            checked = Qt.binding(() => screen.stored.featureEnabled(flagRow.modelData));
                        }
                    }
                }
            }
        }

        QmButton {
            objectName: "replayTour"
            variant: "ghost"
            text: Messages.t("settings.replayOnboarding")
            onClicked: {
                if (Preferences.replayTour())
                    App.router.navigate("/onboarding");
            }
        }
    }

    PageSection {
        objectName: "settingsAbout"
        title: Messages.t("settings.about")

        Text {
            objectName: "aboutLine"
            width: parent.width
            text: Messages.t("app.name") + " · " + Messages.t("settings.version", { "version": Preferences.version }) + " · " + Messages.t("app.tagline")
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
}
