pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Step 0: who Quillmoth is, what it does, and the two ways in.
Column {
    id: welcome

    signal setUp
    signal sample

    objectName: "onboardingWelcome"
    spacing: 28

    function focusFirst() {
        getStarted.forceActiveFocus();
    }

    Mascot {
        visible: welcome.width < 440
        anchors.horizontalCenter: parent.horizontalCenter
        size: 120
        pose: "celebrate"
        playKey: welcome.visible
    }

    Row {
        id: greeting

        readonly property bool stacked: welcome.width < 440

        width: welcome.width
        spacing: 24

        Mascot {
            id: bird

            visible: !greeting.stacked
            size: 120
            pose: "celebrate"
        }

        TourHeading {
            width: greeting.stacked ? welcome.width : welcome.width - bird.width - greeting.spacing
            anchors.verticalCenter: parent.verticalCenter
            title: Messages.t("onboarding.welcomeTitle")
            body: Messages.t("onboarding.welcomeBody")
        }
    }

    Column {
        width: welcome.width
        spacing: 12

        Repeater {
            model: ["onboarding.point1", "onboarding.point2", "onboarding.point3", "onboarding.point4"]

            delegate: Row {
                id: point

                required property string modelData

                width: welcome.width
                spacing: 12

                Rectangle {
                    width: 24
                    height: 24
                    radius: 12
                    color: Theme.tealSoft
                    Accessible.ignored: true

                    Text {
                        anchors.centerIn: parent
                        text: "✓"
                        color: Theme.tealStrong
                        font.family: Theme.bodyFamily
                        font.pixelSize: 14
                        font.weight: Font.Bold
                    }
                }

                Text {
                    width: point.width - 36
                    anchors.verticalCenter: parent.verticalCenter
                    text: Messages.t(point.modelData)
                    color: Theme.text
                    font.family: Theme.bodyFamily
                    font.pixelSize: Theme.bodySize
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    Column {
        width: welcome.width
        spacing: 12

        QmButton {
            id: getStarted

            objectName: "onboardingGetStarted"
            width: welcome.width
            variant: "primary"
            size: "lg"
            text: Messages.t("onboarding.getStarted")
            onClicked: welcome.setUp()
        }

        QmButton {
            objectName: "onboardingUseSample"
            width: welcome.width
            size: "lg"
            text: Messages.t("onboarding.useSample")
            onClicked: welcome.sample()
        }
    }
}
