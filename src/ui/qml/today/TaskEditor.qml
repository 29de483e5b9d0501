pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Edits a task under its row: title, size and due date.
Rectangle {
    id: editor

    property task task
    property int size: task.size !== TaskSize.None ? task.size : TaskSize.Quick

    signal closed

    objectName: "taskEditor"
    width: parent ? parent.width : 400
    height: form.implicitHeight + 24
    radius: 12
    color: Theme.surface2

    function save() {
        const title = titleField.text.trim();
        if (title === "" || !due.valid)
            return;
        if (Day.updateTask(task.id, { "title": title, "size": size, "dueDate": due.date }))
            closed();
    }

    Column {
        id: form

        x: 12
        y: 12
        width: parent.width - 24
        spacing: 10

        FieldLabel {
            text: Messages.t("tasks.addLabel")
        }

        QmTextField {
            id: titleField

            objectName: "taskEditTitle"
            width: parent.width
            text: editor.task.title
            Accessible.name: Messages.t("tasks.addLabel")
            Component.onCompleted: forceActiveFocus()
            onAccepted: editor.save()
            Keys.onEscapePressed: editor.closed()
        }

        ChoiceCards {
            objectName: "taskEditSize"
            width: Math.min(parent.width, 360)
            label: Messages.t("tasks.sizeLabel")
            value: editor.size
            options: Formats.taskSizeOptions()
            onChosen: value => editor.size = value
        }

        FieldLabel {
            text: Messages.t("tasks.dueLabel")
        }

        DateField {
            id: due

            objectName: "taskEditDue"
            date: editor.task.dueDate
            Accessible.name: Messages.t("tasks.dueLabel")
            onAccepted: editor.save()
        }

        Flow {
            width: parent.width
            spacing: 8

            QmButton {
                objectName: "taskEditSave"
                variant: "primary"
                size: "sm"
                text: Messages.t("common.save")
                onClicked: editor.save()
            }

            QmButton {
                objectName: "taskEditCancel"
                size: "sm"
                text: Messages.t("common.cancel")
                onClicked: editor.closed()
            }

            QmButton {
                objectName: "taskEditLetGo"
                variant: "ghost"
                size: "sm"
                iconText: "✕"
                text: Messages.t("tasks.letGo")
                onClicked: Day.letGoTask(editor.task.id)
            }
        }
    }
}
