pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The first few tasks for today and a quick way to add one.
PageSection {
    id: panel

    readonly property list<task> shown: firstTasks(3)
    readonly property int openCount: Day.todayTasks.length + Day.soonTasks.length + Day.laterTasks.length
    readonly property int hidden: openCount - shown.length

    objectName: "todayTasksPanel"

    function firstTasks(count: int): list<task> {
        const tasks = [];
        for (let i = 0; i < Math.min(count, Day.todayTasks.length); ++i)
            tasks.push(Day.todayTasks[i]);
        return tasks;
    }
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
                id: taskRow

                required property task modelData

                width: parent.width
                task: taskRow.modelData
                showUrgency: false
            }
        }

        TaskForm {
            compact: true
        }
    }
}
