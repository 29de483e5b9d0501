pragma ComponentBehavior: Bound
import QtQuick
import Quillmoth

// Features that can be switched off, and the welcome tour again.
PageSection {
    id: section

    required property var stored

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
                    checked: section.stored.featureEnabled(flagRow.modelData)
                    Accessible.name: flagRow.label
                    onToggled: {
                        Preferences.setFeatureFlag(flagRow.modelData, checked);
                        checked = Qt.binding(() => section.stored.featureEnabled(flagRow.modelData));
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
