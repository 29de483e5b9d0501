pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The running block's buttons, each announcing its key: pause or resume,
// resume for a few minutes, extend, wrap up (or back to it) and skip.
Item {
    id: controls

    property block block
    property bool isWork: false
    readonly property bool paused: block.phase === Phase.Paused
    readonly property real starterMinutes: Day.settings.starterMinutes
    readonly property real extensionMinutes: block.nextExtensionMs / 60000

    signal extendClicked
    signal wrapUpClicked

    implicitHeight: buttons.height + (resumeFor.visible ? resumeFor.height + 10 : 0)
    Accessible.role: Accessible.Grouping
    Accessible.name: Messages.t("focus.title")

    Flow {
        id: buttons

        // Only as wide as the buttons need, so a single line sits centred.
        readonly property real needed: {
            let sum = 0, shown = 0;
            for (let i = 0; i < children.length; ++i) {
                if (children[i].visible) {
                    sum += children[i].implicitWidth;
                    ++shown;
                }
            }
            return sum + Math.max(0, shown - 1) * spacing;
        }

        objectName: "focusControls"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(controls.width, needed)
        spacing: 10

        QmButton {
            objectName: "pauseButton"
            size: "lg"
            iconText: controls.paused ? "▶" : "⏸"
            text: Messages.t(controls.paused ? "focus.resume" : "focus.pause")
            Accessible.description: "Space"
            onClicked: Day.togglePause()
        }

        QmButton {
            objectName: "extendButton"
            visible: controls.block.canExtend
            size: "lg"
            iconText: "➕"
            text: Messages.t("focus.extend", { "minutes": controls.extensionMinutes })
            Accessible.description: "E"
            onClicked: controls.extendClicked()
        }

        QmButton {
            objectName: "wrapUpButton"
            size: "lg"
            variant: "primary"
            iconText: "🏁"
            text: Messages.t(controls.isWork ? "focus.wrapUp" : "focus.breakDone")
            Accessible.description: "W"
            onClicked: controls.wrapUpClicked()
        }

        QmButton {
            objectName: "skipButton"
            size: "lg"
            variant: "ghost"
            iconText: "⏭"
            text: Messages.t("focus.skip")
            Accessible.description: "S"
            onClicked: Day.finishActive("skipped")
        }
    }

    // On a line of its own under the others: its long label would break the row.
    StarterButton {
        id: resumeFor

        objectName: "resumeForButton"
        anchors.horizontalCenter: parent.horizontalCenter
        y: buttons.height + 10
        visible: controls.paused && controls.isWork
        minutes: controls.starterMinutes
        label: Messages.t("focus.resumeFor", { "count": controls.starterMinutes })
        onClicked: Day.runActiveFor(controls.starterMinutes)
    }
}
