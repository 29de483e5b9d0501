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

        delegate: QuickTaskLine {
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

        delegate: QuickTaskLine {
            id: doneLine

            required property task modelData

            objectName: "quickTaskDoneRow"
            task: doneLine.modelData
            ticked: true
        }
    }
}
