pragma ComponentBehavior: Bound
import QtQuick
import Quillmoth

// Working hours, lunch and how many projects a day focuses on.
PageSection {
    id: section

    required property var stored

    objectName: "settingsDay"
    title: Messages.t("settings.day")

    SettingsCard {
        SettingRow {
            id: startRow

            label: Messages.t("settings.workStart")

            TimeField {
                key: "workStart"
                stored: section.stored.workStart
                label: startRow.label
            }
        }

        SettingRow {
            id: endRow

            label: Messages.t("settings.workEnd")

            TimeField {
                key: "workEnd"
                stored: section.stored.workEnd
                label: endRow.label
            }
        }

        SettingRow {
            id: lunchRow

            label: Messages.t("settings.lunch")

            SettingSwitch {
                key: "lunchEnabled"
                stored: section.stored.lunchEnabled
                label: lunchRow.label
            }
        }

        SettingRow {
            id: lunchAtRow

            visible: section.stored.lunchEnabled
            label: Messages.t("settings.lunchStart")

            TimeField {
                key: "lunchStart"
                stored: section.stored.lunchStart
                label: lunchAtRow.label
            }
        }

        SettingRow {
            id: lunchLengthRow

            visible: section.stored.lunchEnabled
            label: Messages.t("settings.lunchMinutes")

            MinutesField {
                key: "lunchMinutes"
                stored: section.stored.lunchMinutes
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
                stored: section.stored.focusProjectsPerDay
                options: [{
                        "value": 1,
                        "label": "1"
                    }, {
                        "value": 2,
                        "label": "2"
                    }, {
                        "value": 3,
                        "label": "3"
                    }]
            }
        }
    }
}
