pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// A titled list of task rows, shown only while it has tasks. In a movable group each row
// can swap places with its neighbours in this group only.
PageSection {
    id: group

    property list<task> tasks
    property bool movable: true

    visible: tasks.length > 0

    Column {
        objectName: "taskList"
        width: parent.width
        spacing: 10
        Accessible.role: Accessible.List
        Accessible.name: group.title

        Repeater {
            model: group.tasks

            delegate: TaskRow {
                id: taskRow

                required property task modelData
                required property int index

                width: parent.width
                task: taskRow.modelData
                reserveMoveSpace: group.movable
                aboveId: group.movable && taskRow.index > 0 ? group.tasks[taskRow.index - 1].id : ""
                belowId: group.movable && taskRow.index < group.tasks.length - 1 ? group.tasks[taskRow.index + 1].id : ""
            }
        }
    }
}
