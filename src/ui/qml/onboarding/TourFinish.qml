pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Step 4: ready. The first block is one click away.
Column {
    id: finish

    signal startFirst
    signal lookAround

    objectName: "onboardingFinish"
    spacing: 24

    function focusFirst() {
        startButton.forceActiveFocus();
    }

    Mascot {
        anchors.horizontalCenter: parent.horizontalCenter
        size: 130
        pose: "celebrate"
        // Hops when the step shows, not when the tour was first drawn.
        playKey: finish.visible
    }

    Column {
        width: finish.width
        spacing: 8

        Text {
            width: finish.width
            horizontalAlignment: Text.AlignHCenter
            text: Messages.t("onboarding.finishTitle")
            color: Theme.text
            font.family: Theme.displayFamily
            font.pixelSize: Theme.h1Size
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Text {
            width: finish.width
            horizontalAlignment: Text.AlignHCenter
            text: Messages.t("onboarding.finishBody")
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize + 1
            wrapMode: Text.Wrap
        }
    }

    Column {
        width: finish.width
        spacing: 12

        QmButton {
            id: startButton

            objectName: "onboardingStartFirst"
            width: finish.width
            variant: "primary"
            size: "lg"
            iconText: "▶"
            text: Messages.t("onboarding.startFirst")
            onClicked: finish.startFirst()
        }

        QmButton {
            objectName: "onboardingGoToToday"
            anchors.horizontalCenter: parent.horizontalCenter
            variant: "ghost"
            text: Messages.t("onboarding.goToToday")
            onClicked: finish.lookAround()
        }
    }
}
