pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Nothing running and nothing just finished: an invitation to start.
Column {
    id: view

    readonly property bool canStartNext: Day.sessionLive && Day.nextBlock.id !== ""

    objectName: "focusIdle"
    spacing: 16

    Timer {
        interval: 30
        running: true
        onTriggered: startButton.forceActiveFocus(Qt.OtherFocusReason)
    }

    Item {
        width: 1
        height: 24
    }

    Mascot {
        anchors.horizontalCenter: parent.horizontalCenter
        size: 110
    }

    Text {
        objectName: "nothingRunningTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: Messages.t("focus.nothingRunning")
        color: Theme.text
        font.family: Theme.displayFamily
        font.pixelSize: Theme.h1Size
        font.weight: Font.DemiBold
        lineHeight: 1.2
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: Messages.t(view.canStartNext ? "focus.nothingBody" : "focus.nothingBodySession")
        color: Theme.textMuted
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.bodySize
        wrapMode: Text.Wrap
    }

    Flow {
        readonly property real needed: startButton.implicitWidth + (starter.visible ? starter.implicitWidth + spacing : 0)

        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(view.width, needed)
        spacing: 10

        QmButton {
            id: startButton

            objectName: "quickStartButton"
            size: "lg"
            variant: "primary"
            iconText: view.canStartNext ? "▶" : ""
            text: Messages.t(view.canStartNext ? "today.startNext" : "today.startSession")
            onClicked: Day.quickStart()
        }

        StarterButton {
            id: starter

            objectName: "quickStartStarter"
            visible: view.canStartNext
            onClicked: Day.quickStart(minutes)
        }
    }
}
