import QtQuick
import Quillmoth

// The first-run welcome. The set-up steps are still to come; until then the
// welcome lets a new user straight through to Today.
PageFrame {
    id: screen

    property string titleKey: ""
    property var params: ({})
    property var query: ({})

    objectName: "onboardingScreen"

    function finish() {
        if (Day.updateSettings({ "onboardingDone": true }))
            App.router.navigate("/");
    }

    Item {
        width: parent.width
        height: skip.height

        Wordmark {
            size: 24
            anchors.verticalCenter: parent.verticalCenter
        }

        QmButton {
            id: skip

            objectName: "onboardingSkip"
            anchors.right: parent.right
            variant: "ghost"
            size: "sm"
            text: Messages.t("onboarding.skip")
            onClicked: screen.finish()
        }
    }

    Row {
        width: parent.width
        spacing: 20

        Mascot {
            size: 120
            pose: "celebrate"
        }

        Column {
            width: parent.width - 140
            spacing: 12
            anchors.verticalCenter: parent.verticalCenter

            Text {
                width: parent.width
                text: Messages.t("onboarding.welcomeTitle")
                color: Theme.text
                font.family: Theme.displayFamily
                font.pixelSize: Theme.h1Size
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Text {
                width: parent.width
                text: Messages.t("onboarding.welcomeBody")
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.bodySize
                wrapMode: Text.Wrap
            }
        }
    }

    Column {
        width: parent.width
        spacing: 8

        Repeater {
            model: ["onboarding.point1", "onboarding.point2", "onboarding.point3", "onboarding.point4"]

            delegate: Text {
                required property string modelData

                width: parent.width
                text: "✓  " + Messages.t(modelData)
                color: Theme.text
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.bodySize
                wrapMode: Text.Wrap
            }
        }
    }
}
