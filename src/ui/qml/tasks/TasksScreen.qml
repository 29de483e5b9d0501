pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Every one-off task, grouped by how soon it matters once due dates are counted, with
// the full form on top and what was ticked off today at the bottom.
PageFrame {
    id: screen

    property string titleKey: ""
    property var params: ({})
    property var query: ({})
    readonly property bool nothingOpen: Day.todayTasks.length === 0 && Day.soonTasks.length === 0 && Day.laterTasks.length === 0

    objectName: "screen"

    PageHeader {
        title: Messages.t("tasks.title")
        subtitle: Messages.t("tasks.subtitle")
        helpTopic: "tasks"
    }

    Card {
        objectName: "tasksFormCard"
        width: parent.width
        padding: 16

        TaskForm {
            width: parent.width
            defaultUrgency: Urgency.Today
        }
    }

    EmptyState {
        objectName: "tasksEmpty"
        visible: screen.nothingOpen && Day.doneTasks.length === 0
        title: Messages.t("tasks.empty")
    }

    TaskGroup {
        objectName: "tasksGroupToday"
        title: Messages.t("tasks.group.today")
        hint: Messages.t("tasks.groupHint.today")
        tasks: Day.todayTasks
    }

    TaskGroup {
        objectName: "tasksGroupSoon"
        title: Messages.t("tasks.group.soon")
        hint: Messages.t("tasks.groupHint.soon")
        tasks: Day.soonTasks
    }

    TaskGroup {
        objectName: "tasksGroupLater"
        title: Messages.t("tasks.group.later")
        hint: Messages.t("tasks.groupHint.later")
        tasks: Day.laterTasks
    }

    TaskGroup {
        objectName: "tasksDoneToday"
        title: Messages.t("tasks.doneToday", { "count": Day.doneTasks.length })
        tasks: Day.doneTasks
        movable: false
    }
}
