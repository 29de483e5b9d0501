pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// One project: its colour, icon and name, and the breadcrumb to pick it up again.
// The whole card opens the project's page.
Card {
    id: card

    required property project shown

    objectName: "projectCard"
    opacity: card.shown.archived ? 0.6 : 1
    padding: 0
    implicitHeight: body.implicitHeight + 2 * 20 + stripe.height
    Accessible.role: Accessible.Link
    Accessible.name: card.shown.name
    Accessible.onPressAction: card.open()

    function open() {
        App.router.navigate("/projects/" + card.shown.id);
    }

    Rectangle {
        id: stripe

        width: parent.width
        height: 6
        radius: 3
        color: card.shown.colour
    }

    Column {
        id: body

        y: stripe.height + 20
        x: 20
        width: parent.width - 40
        spacing: 8

        Text {
            objectName: "projectName"
            width: parent.width
            text: card.shown.icon + " " + card.shown.name
            color: Theme.text
            font.family: Theme.displayFamily
            font.pixelSize: Theme.h3Size
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        Text {
            width: parent.width
            text: Messages.t("projects.nextStep")
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.smallSize
            font.capitalization: Font.SmallCaps
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }

        Text {
            objectName: "projectNextStep"
            width: parent.width
            text: card.shown.nextStep === "" ? "—" : card.shown.nextStep
            textFormat: Text.PlainText
            color: Theme.text
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        Text {
            objectName: "projectArchivedNote"
            visible: card.shown.archived
            width: parent.width
            text: Messages.t("projects.archivedNote")
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.smallSize
            wrapMode: Text.Wrap
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.open()
    }
}
