pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Step 3: the working hours, taken from the settings and stored when the tour is done.
// A time only counts once it is whole; leaving a half-typed one shows the last whole one.
Column {
    id: hours

    property string workStart: ""
    property string workEnd: ""
    property bool lunchEnabled: true
    signal submitted

    objectName: "onboardingHours"
    spacing: 24

    function focusFirst() {
        startField.forceActiveFocus();
    }

    TourHeading {
        width: hours.width
        title: Messages.t("onboarding.hoursTitle")
        body: Messages.t("onboarding.hoursBody")
    }

    Card {
        width: hours.width
        implicitHeight: rows.implicitHeight + 2 * padding

        Column {
            id: rows

            width: parent.width
            spacing: 16

            SettingRow {
                id: startRow

                label: Messages.t("settings.workStart")

                TourHourField {
                    id: startField

                    objectName: "onboardingWorkStart"
                    whole: hours.workStart
                    Accessible.name: startRow.label
                    onChangedTo: time => hours.workStart = time
                    onSubmitted: hours.submitted()
                }
            }

            SettingRow {
                id: endRow

                label: Messages.t("settings.workEnd")

                TourHourField {
                    objectName: "onboardingWorkEnd"
                    whole: hours.workEnd
                    Accessible.name: endRow.label
                    onChangedTo: time => hours.workEnd = time
                    onSubmitted: hours.submitted()
                }
            }

            SettingRow {
                id: lunchRow

                label: Messages.t("settings.lunch")

                QmSwitch {
                    objectName: "onboardingLunch"
                    checked: hours.lunchEnabled
                    Accessible.name: lunchRow.label
                    onToggled: hours.lunchEnabled = checked
                }
            }
        }
    }
}
