pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The day's wins beside a celebrating mascot, or the quiet-day card.
Card {
    id: card

    required property WinsReport report
    readonly property bool quiet: card.report.quietDay

    objectName: "winsCard"
    implicitHeight: Math.max(mascot.height, quiet ? quietText.implicitHeight : winList.implicitHeight) + 2 * padding

    Mascot {
        id: mascot

        objectName: "winsMascot"
        size: card.quiet ? 80 : 96
        pose: card.quiet ? "shrug" : "celebrate"
        title: ""
    }

    Column {
        id: quietText

        visible: card.quiet
        anchors.left: mascot.right
        anchors.leftMargin: 20
        anchors.right: parent.right
        anchors.verticalCenter: mascot.verticalCenter
        spacing: 6

        Text {
            objectName: "winsQuietTitle"
            width: parent.width
            text: Messages.t("summary.quietTitle")
            color: Theme.text
            font.family: Theme.displayFamily
            font.pixelSize: Theme.h2Size
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Text {
            width: parent.width
            text: Messages.t("summary.quietBody")
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize
            wrapMode: Text.Wrap
        }
    }

    Column {
        id: winList

        objectName: "winsList"
        visible: !card.quiet
        anchors.left: mascot.right
        anchors.leftMargin: 20
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Accessible.role: Accessible.List

        Repeater {
            model: card.report.wins

            Text {
                required property win modelData

                objectName: "win-" + modelData.key
                width: winList.width
                text: modelData.text
                color: Theme.text
                font.family: Theme.displayFamily
                font.pixelSize: Theme.h3Size
                font.weight: Font.Medium
                wrapMode: Text.Wrap
                Accessible.role: Accessible.ListItem
                Accessible.name: text
            }
        }
    }

    Confetti {
        objectName: "winsConfetti"
        visible: !card.quiet && card.report.isToday && !Theme.reducedMotion
        count: 18
        playKey: card.report.wins.length
    }
}
