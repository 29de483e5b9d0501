pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// One of a project's tasks: its tick, its title, moving it within the list and deleting it.
Item {
    id: row

    required property task entry
    property bool first: false
    property bool last: false

    signal toggled
    signal moved(int step)
    signal deleted

    objectName: "projectTaskRow"
    implicitHeight: Math.max(tick.height, title.implicitHeight, 36)

    TickBox {
        id: tick

        objectName: "projectTaskTick"
        anchors.verticalCenter: parent.verticalCenter
        ticked: row.entry.done
        text: row.entry.done ? Messages.t("projects.taskUndone") : Messages.t("projects.taskDone")
        onClicked: row.toggled()
    }

    Text {
        id: title

        objectName: "projectTaskTitle"
        anchors.left: tick.right
        anchors.leftMargin: 10
        anchors.right: buttons.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: row.entry.title
        textFormat: Text.PlainText
        font.strikeout: row.entry.done
        color: row.entry.done ? Theme.textMuted : Theme.text
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.bodySize
        wrapMode: Text.Wrap
    }

    Row {
        id: buttons

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        QmButton {
            objectName: "projectTaskUp"
            size: "icon"
            variant: "ghost"
            iconText: "↑"
            enabled: !row.first
            text: Messages.t("common.moveUp") + ": " + row.entry.title
            onClicked: row.moved(-1)
        }

        QmButton {
            objectName: "projectTaskDown"
            size: "icon"
            variant: "ghost"
            iconText: "↓"
            enabled: !row.last
            text: Messages.t("common.moveDown") + ": " + row.entry.title
            onClicked: row.moved(1)
        }

        QmButton {
            objectName: "projectTaskDelete"
            size: "icon"
            variant: "ghost"
            iconText: "✕"
            text: Messages.t("projects.deleteTask") + ": " + row.entry.title
            onClicked: row.deleted()
        }
    }
}
