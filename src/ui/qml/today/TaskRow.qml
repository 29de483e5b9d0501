pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillmoth

// One one-off task: tick it off, see when it is due, say how soon, move it,
// edit it; a stale one asks gently what to do with it.
Column {
    id: row

    property task task
    // The neighbours it can swap places with; "" for none.
    property string aboveId: ""
    property string belowId: ""
    property bool showUrgency: true
    // In a reorderable list every row keeps room for both move buttons, so the
    // controls of neighbouring rows line up even where one of them is missing.
    property bool reserveMoveSpace: false
    property bool editing: false
    // What a missing move button leaves free: an icon button's width.
    readonly property real iconButtonWidth: 36

    readonly property bool open: !task.done
    readonly property string meta: {
        const parts = [];
        if (task.dueText !== "")
            parts.push(Messages.t("tasks.due", { "when": task.dueText }));
        if (task.size === TaskSize.Block)
            parts.push(Messages.t("tasks.size.block"));
        return parts.join(" · ");
    }

    objectName: "taskRow"
    width: parent ? parent.width : 400
    spacing: 6
    opacity: task.done ? 0.6 : 1

    // When the controls would squeeze the title into a narrow column, they go under it.
    GridLayout {
        id: line

        readonly property bool stacked: controls.implicitWidth > line.width * 0.45

        width: parent.width
        columnSpacing: 10
        rowSpacing: 6

        TickBox {
            objectName: "taskDone"
            Layout.row: 0
            Layout.column: 0
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 2
            ticked: row.task.done
            text: Messages.t(row.task.done ? "tasks.markUndone" : "tasks.markDone", { "title": row.task.title })
            onClicked: Day.setTaskDone(row.task.id, !row.task.done)
        }

        Column {
            Layout.row: 0
            Layout.column: 1
            Layout.fillWidth: true
            spacing: 2

            Text {
                objectName: "taskTitle"
                width: parent.width
                text: row.task.title
                color: row.task.done ? Theme.textMuted : Theme.text
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
                font.strikeout: row.task.done
                wrapMode: Text.Wrap
            }

            Text {
                visible: row.meta !== ""
                width: parent.width
                text: row.meta
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.smallSize
                wrapMode: Text.Wrap
            }
        }

        RowLayout {
            id: controls

            Layout.row: line.stacked ? 1 : 0
            Layout.column: line.stacked ? 1 : 2
            Layout.alignment: line.stacked ? Qt.AlignLeft : Qt.AlignRight
            spacing: 10

            // Made only while shown: most rows never show these.
            Repeater {
                model: row.open && Day.sessionLive ? 1 : 0

                delegate: QmButton {
                    objectName: "taskDoNext"
                    variant: "ghost"
                    size: "sm"
                    text: Messages.t("tasks.doNext")
                    tooltip: Messages.t("tasks.doNextHint")
                    onClicked: Day.doTaskNext(row.task.id)
                }
            }

            Repeater {
                model: row.open && row.showUrgency ? 1 : 0

                delegate: QmSelect {
                    objectName: "taskUrgency"
                    Layout.preferredWidth: 100
                    value: row.task.urgency
                    options: Formats.urgencyOptions()
                    Accessible.name: Messages.t("tasks.urgencyFor", { "title": row.task.title })
                    onPicked: value => Day.updateTask(row.task.id, { "urgency": value })
                }
            }

            Item {
                visible: row.open && row.reserveMoveSpace && row.aboveId === ""
                Layout.preferredWidth: row.iconButtonWidth
                Layout.preferredHeight: 1
            }

            Repeater {
                model: row.open && row.aboveId !== "" ? 1 : 0

                delegate: QmButton {
                    objectName: "taskMoveUp"
                    variant: "ghost"
                    size: "icon"
                    iconText: "↑"
                    text: Messages.t("common.moveUp") + ": " + row.task.title
                    onClicked: Day.moveTask(row.task.id, row.aboveId)
                }
            }

            Item {
                visible: row.open && row.reserveMoveSpace && row.belowId === ""
                Layout.preferredWidth: row.iconButtonWidth
                Layout.preferredHeight: 1
            }

            Repeater {
                model: row.open && row.belowId !== "" ? 1 : 0

                delegate: QmButton {
                    objectName: "taskMoveDown"
                    variant: "ghost"
                    size: "icon"
                    iconText: "↓"
                    text: Messages.t("common.moveDown") + ": " + row.task.title
                    onClicked: Day.moveTask(row.task.id, row.belowId)
                }
            }

            QmButton {
                objectName: "taskEdit"
                visible: row.open
                variant: "ghost"
                size: "icon"
                iconText: "✏️"
                selected: row.editing
                text: Messages.t("tasks.edit") + ": " + row.task.title
                Accessible.checkable: true
                Accessible.checked: row.editing
                onClicked: row.editing = !row.editing
            }
        }
    }

    Repeater {
        model: row.editing && row.open ? 1 : 0

        delegate: TaskEditor {
            width: row.width
            task: row.task
            onClosed: row.editing = false
        }
    }

    Rectangle {
        objectName: "taskNudge"
        visible: row.open && !row.editing && row.task.needsNudge
        width: parent.width
        height: nudge.implicitHeight + 20
        radius: 12
        color: Theme.sunSoft

        Column {
            id: nudge

            x: 12
            y: 10
            width: parent.width - 24
            spacing: 6

            Text {
                width: parent.width
                text: Messages.t("tasks.nudge")
                color: Theme.text
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.smallSize
                wrapMode: Text.Wrap
            }

            Flow {
                width: parent.width
                spacing: 6

                QmButton {
                    objectName: "nudgeToday"
                    variant: "ghost"
                    size: "sm"
                    text: Messages.t("tasks.nudgeToday")
                    onClicked: Day.updateTask(row.task.id, { "urgency": Urgency.Today })
                }

                QmButton {
                    objectName: "nudgeLater"
                    variant: "ghost"
                    size: "sm"
                    text: Messages.t("tasks.nudgeLater")
                    onClicked: Day.updateTask(row.task.id, { "urgency": Urgency.Later })
                }

                QmButton {
                    objectName: "nudgeLetGo"
                    variant: "ghost"
                    size: "sm"
                    text: Messages.t("tasks.letGo")
                    onClicked: Day.letGoTask(row.task.id)
                }
            }
        }
    }
}
