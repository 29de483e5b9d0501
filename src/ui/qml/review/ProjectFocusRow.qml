pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Where some of the day's focus went: the project, a bar as long as its share, the minutes.
Item {
    id: row

    required property projectFocus modelData

    readonly property string name: modelData.name !== "" ? modelData.name : Messages.t("blocks.openFocus")
    readonly property string minutesText: Messages.t("common.minutes", { "count": modelData.minutes })

    objectName: "focusRow-" + (modelData.projectId !== "" ? modelData.projectId : "open")
    implicitHeight: 28
    Accessible.role: Accessible.ListItem
    Accessible.name: row.name + ", " + row.minutesText

    Text {
        id: label

        objectName: "focusName"
        width: Math.min(180, row.width * 0.4)
        anchors.verticalCenter: parent.verticalCenter
        text: (row.modelData.icon !== "" ? row.modelData.icon : "🎯") + " " + row.name
        color: Theme.text
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.bodySize
        elide: Text.ElideRight
    }

    Rectangle {
        id: track

        anchors.left: label.right
        anchors.leftMargin: 12
        anchors.right: minutes.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        height: 10
        radius: 5
        color: Theme.surface2

        Rectangle {
            objectName: "focusBar"
            width: parent.width * row.modelData.share
            height: parent.height
            radius: parent.radius
            color: row.modelData.colour !== "" ? row.modelData.colour : Theme.coral
        }
    }

    Text {
        id: minutes

        objectName: "focusMinutes"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 64
        horizontalAlignment: Text.AlignRight
        text: row.minutesText
        color: Theme.textMuted
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.smallSize
    }
}
