import QtQuick
import Quillmoth

// The buttons that add a block to the draft: work, quick tasks, a habit or a
// break. On one line beside the heading, or filling the width under it.
Flow {
    id: buttons

    property bool fill: false
    // On one line: the shown buttons side by side.
    readonly property real naturalWidth: {
        let sum = 0, shown = 0;
        for (let i = 0; i < children.length; ++i) {
            if (children[i].visible) {
                sum += children[i].implicitWidth;
                shown += 1;
            }
        }
        return sum + Math.max(0, shown - 1) * spacing;
    }

    // kind: "work" | "tasks" | "habit" | "break"; habitId only for a habit.
    signal add(string kind, string habitId)

    width: fill && parent ? parent.width : naturalWidth
    spacing: 8

    QmButton {
        objectName: "draftAddWork"
        size: "sm"
        iconText: "+"
        text: Messages.t("plan.addWork")
        onClicked: buttons.add("work", "")
    }

    QmButton {
        objectName: "draftAddQuickTasks"
        size: "sm"
        iconText: "✅"
        text: Messages.t("plan.addQuickTasks")
        onClicked: buttons.add("tasks", "")
    }

    HabitAddSelect {
        size: "sm"
        onHabitChosen: id => buttons.add("habit", id)
    }

    QmButton {
        objectName: "draftAddBreak"
        size: "sm"
        iconText: "+"
        text: Messages.t("plan.addBreak")
        onClicked: buttons.add("break", "")
    }
}
