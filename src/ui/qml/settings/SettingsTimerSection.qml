pragma ComponentBehavior: Bound
import QtQuick
import Quillmoth

// Block lengths and the timer's own habits.
PageSection {
    id: section

    required property var stored

    objectName: "settingsTimer"
    title: Messages.t("settings.timer")

    SettingsCard {
        Repeater {
            model: [{
                    "key": "blockMinutesLow",
                    "label": "settings.blockLow",
                    "hint": ""
                }, {
                    "key": "blockMinutesMedium",
                    "label": "settings.blockMedium",
                    "hint": ""
                }, {
                    "key": "blockMinutesHigh",
                    "label": "settings.blockHigh",
                    "hint": ""
                }, {
                    "key": "extendMinutes",
                    "label": "settings.extend",
                    "hint": ""
                }, {
                    "key": "blockCapMinutes",
                    "label": "settings.cap",
                    "hint": ""
                }, {
                    "key": "wrapUpMinutes",
                    "label": "settings.wrapUp",
                    "hint": ""
                }, {
                    "key": "starterMinutes",
                    "label": "settings.starter",
                    "hint": "settings.starterHint"
                }, {
                    "key": "quickTasksMinutes",
                    "label": "settings.quickTasks",
                    "hint": "settings.quickTasksHint"
                }, {
                    "key": "sessionGapMinutes",
                    "label": "settings.sessionGap",
                    "hint": "settings.sessionGapHint"
                }]

            delegate: SettingRow {
                id: minutesRow

                required property var modelData

                label: Messages.t(modelData.label)
                hint: modelData.hint !== "" ? Messages.t(modelData.hint) : ""

                MinutesField {
                    key: minutesRow.modelData.key
                    stored: section.stored[minutesRow.modelData.key]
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
                stored: section.stored.showTimerNumbers
                label: numbersRow.label
            }
        }

        SettingRow {
            id: miniRow

            label: Messages.t("settings.miniOnStart")

            SettingSwitch {
                key: "openMiniTimerOnStart"
                stored: section.stored.openMiniTimerOnStart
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
                stored: section.stored.closeToTaskbar
                label: taskbarRow.label
            }
        }
    }
}
