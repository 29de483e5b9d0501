pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The quick-tasks block's list: the open quick tasks to tick off one by one
// (the first stands out), then the ones already done today.
Column {
    id: checklist

    readonly property list<task> due: Day.quickTasksDue
    readonly property list<task> done: Day.quickTasksDone

    objectName: "quickTaskChecklist"
    spacing: 8

    component TaskLine: Rectangle {
        id: line

        property task task
        property bool first: false
        property bool ticked: false

        width: parent ? parent.width : 0
        height: Math.max(box.height, title.implicitHeight) + (first ? 28 : 16)
        radius: Theme.radiusSmall
        color: ticked ? "transparent" : Theme.surface
        border.width: first ? 2 : (ticked ? 0 : 1)
        border.color: first ? Theme.coral : Theme.border

        TickBox {
            id: box

            objectName: line.ticked ? "quickTaskUndo" : "quickTaskDone"
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            ticked: line.ticked
            text: Messages.t(line.ticked ? "tasks.markUndone" : "tasks.markDone", { "title": line.task.title })
            onClicked: Day.setTaskDone(line.task.id, !line.ticked)
        }

        Text {
            id: title

            anchors.left: box.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            text: line.task.title
            textFormat: Text.PlainText
            color: line.ticked ? Theme.textMuted : Theme.text
            font.family: line.first ? Theme.displayFamily : Theme.bodyFamily
            font.pixelSize: line.first ? 20 : Theme.bodySize
            font.weight: line.first ? Font.DemiBold : Font.Normal
            font.strikeout: line.ticked
            wrapMode: Text.Wrap
        }
    }

    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: Messages.t("focus.quickTasksLabel")
        color: Theme.textMuted
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.smallSize
        font.weight: Font.Bold
        wrapMode: Text.Wrap
    }

    Repeater {
        model: checklist.due

        delegate: TaskLine {
            id: dueLine

            required property task modelData
            required property int index

            objectName: "quickTaskRow"
            task: dueLine.modelData
            first: dueLine.index === 0
        }
    }

    Column {
        visible: checklist.due.length === 0
        width: parent.width
        spacing: 8

        Text {
            objectName: "quickTasksEmpty"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Messages.t(checklist.done.length > 0 ? "focus.quickTasksAllDone" : "focus.quickTasksEmpty")
            color: Theme.text
            font.family: Theme.displayFamily
            font.pixelSize: 20
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }

        QmButton {
            objectName: "quickTasksOpen"
            anchors.horizontalCenter: parent.horizontalCenter
            variant: "ghost"
            size: "sm"
            text: Messages.t("focus.quickTasksOpen")
            onClicked: App.router.navigate("/tasks")
        }
    }

    Repeater {
        model: checklist.done

        delegate: TaskLine {
            id: doneLine

            required property task modelData

            objectName: "quickTaskDoneRow"
            task: doneLine.modelData
            ticked: true
        }
    }
}
