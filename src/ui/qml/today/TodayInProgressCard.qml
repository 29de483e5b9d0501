pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillmoth

// The block that is running, with a small disc and the way back to the timer.
Card {
    id: card

    // The block itself changes rarely; the disc and the minutes read the clock's own values.
    readonly property block active: Day.activeBlock
    readonly property string minutesText: Messages.t("focus.timerLabel", { "count": Day.remainingMinutes })

    objectName: "todayInProgress"
    width: parent ? parent.width : 400
    fill: Theme.coralSoft
    borderColour: Theme.coral

    Component.onCompleted: openTimer.forceActiveFocus()

    RowLayout {
        width: parent.width
        spacing: 20

        ProgressDisc {
            size: 120
            remaining: 1 - Day.progress
            phase: card.active.phase === Phase.None ? Phase.Focus : card.active.phase
            colour: card.active.colour || "--qm-coral"
            label: card.minutesText

            Text {
                anchors.centerIn: parent
                text: card.active.icon || ""
                font.pixelSize: 34
            }
        }

        Column {
            Layout.fillWidth: true
            spacing: 6

            Text {
                text: Messages.t("today.inProgress")
                color: Theme.coralStrong
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.smallSize
                font.weight: Font.Bold
            }

            Text {
                objectName: "todayActiveTitle"
                width: parent.width
                text: card.active.title || ""
                color: Theme.text
                font.family: Theme.displayFamily
                font.pixelSize: Theme.h2Size
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Text {
                objectName: "todayActiveLeft"
                width: parent.width
                text: card.active.phase === Phase.Bell ? card.active.phaseLabel : Messages.t("today.minutesLeft", { "count": Day.remainingMinutes })
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.bodySize
            }

            QmButton {
                id: openTimer

                objectName: "todayOpenTimer"
                topPadding: 0
                variant: "primary"
                size: "lg"
                text: Messages.t("today.openTimer")
                onClicked: App.router.navigate("/focus")
            }
        }
    }
}
