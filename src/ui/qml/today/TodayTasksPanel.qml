import QtQuick
import Quillmoth

// The first few tasks for today and a quick way to add one.
PageSection {
    id: panel

    readonly property var shown: Day.todayTasks.slice(0, 3)
    readonly property int openCount: Day.todayTasks.length + Day.soonTasks.length + Day.laterTasks.length
    readonly property int hidden: openCount - shown.length

    objectName: "todayTasksPanel"
    title: Messages.t("today.tasksTitle")
    hint: Day.doneTasks.length > 0 ? Messages.t("today.tasksDone", { "count": Day.doneTasks.length }) : ""

    actions: QmButton {
        objectName: "todayAllTasks"
        variant: "ghost"
        size: "sm"
        text: (panel.hidden > 0 ? Messages.t("today.allTasksMore", { "count": panel.hidden }) : Messages.t("today.allTasks")) + "  →"
        Accessible.role: Accessible.Link
        onClicked: App.router.navigate("/tasks")
    }

    Column {
        width: parent.width
        spacing: 10

        Repeater {
            model: panel.shown

            delegate: TaskRow {
                required property var modelData

                width: parent.width
                task: modelData
                showUrgency: false
            }
        }

        TaskForm {
            compact: true
        }
    }
}
