pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The session as planned: its budget, the bar of its blocks, each block with
// what can still be done to it, and buttons that add to it.
PageFrame {
    id: view

    readonly property int sessionMinutes: Day.plan.sessionMinutes || 0
    readonly property int plannedMinutes: shownMinutes(Day.sessionBlocks)

    objectName: "planEditView"

    function shownMinutes(blocks: list<block>): real {
        let sum = 0;
        for (let i = 0; i < blocks.length; ++i)
            sum += blocks[i].shownMinutes;
        return sum;
    }

    function start(blockId) {
        if (Day.startBlock(blockId) && Day.hasActive)
            App.router.navigate("/focus");
    }

    PageHeader {
        title: Messages.t("plan.editTitle")
        subtitle: view.sessionMinutes > 0 ? Messages.t("plan.sessionBudget", {
            "planned": Formats.sessionLength(view.plannedMinutes),
            "length": Formats.sessionLength(view.sessionMinutes)
        }) : Messages.t("plan.rotationHint")
        helpTopic: "plan"

        QmButton {
            objectName: "planRebuild"
            variant: "soft"
            text: Messages.t("plan.rebuild")
            onClicked: App.router.replace("/plan?new=1")
        }
    }

    SessionBar {
        blocks: Day.sessionBlocks
        minutesKey: "shownMinutes"
    }

    Column {
        objectName: "sessionBlocks"
        width: parent.width
        spacing: 8
        Accessible.role: Accessible.List
        Accessible.name: Messages.t("plan.editTitle")

        Repeater {
            model: Day.sessionBlocks

            delegate: BlockRow {
                id: blockRow

                required property block modelData
                readonly property bool planned: modelData.status === BlockStatus.Planned

                block: modelData
                extra: planned && modelData.extra
                showMove: planned
                showRemove: planned
                showStart: planned
                showProjectPicker: planned && modelData.workKind === WorkKind.Project
                onMoveRequested: step => Day.moveBlock(blockRow.modelData.id, step)
                onRemoveRequested: Day.removeBlock(blockRow.modelData.id)
                onStartRequested: view.start(blockRow.modelData.id)
                onProjectChosen: projectId => Day.setBlockProject(blockRow.modelData.id, projectId)
            }
        }
    }

    Flow {
        width: parent.width
        spacing: 8

        QmButton {
            objectName: "planAddWork"
            iconText: "+"
            text: Messages.t("plan.addWork")
            onClicked: Day.addBlock({
                "kind": "work",
                "minutes": Day.blockMinutesFor(Day.plan.energyLevel || "medium")
            })
        }

        QmButton {
            objectName: "planAddQuickTasks"
            iconText: "✅"
            text: Messages.t("plan.addQuickTasks")
            onClicked: Day.addBlock({
                "kind": "work",
                "projectId": "",
                "label": "tasks",
                "minutes": Day.settings.quickTasksMinutes
            })
        }

        HabitAddSelect {
            onHabitChosen: habitId => {
                const habit = Day.habitById(habitId);
                Day.addBlock({
                    "kind": "habit",
                    "habitId": habitId,
                    "minutes": habit.id !== "" ? habit.defaultMinutes : 5
                });
            }
        }

        QmButton {
            objectName: "planAddBreak"
            iconText: "+"
            text: Messages.t("plan.addBreak")
            onClicked: Day.addBlock({
                "kind": "break",
                "label": "break",
                "minutes": Day.settings.breakMinutes
            })
        }
    }
}
