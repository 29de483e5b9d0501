pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillmoth

// Adds a one-off task. The compact form is a title and "Add"; the full one
// also asks how soon, the size and a due date.
Column {
    id: form

    property bool compact: false
    property int defaultUrgency: Urgency.Today
    property int urgency: defaultUrgency
    property int size: TaskSize.Quick

    readonly property bool canAdd: titleField.text.trim() !== "" && (compact || due.valid)

    objectName: "taskForm"
    width: parent ? parent.width : 400
    spacing: 10

    function submit() {
        const title = titleField.text.trim();
        if (!canAdd)
            return;
        const created = Day.createTask({
            "title": title,
            "urgency": compact ? defaultUrgency : urgency,
            "size": compact ? TaskSize.Quick : size,
            "dueDate": compact ? "" : due.date
        });
        if (created) {
            titleField.text = "";
            due.date = "";
            due.text = "";
            size = TaskSize.Quick;
        }
    }

    RowLayout {
        width: parent.width
        spacing: 8

        QmTextField {
            id: titleField

            objectName: "taskTitleField"
            Layout.fillWidth: true
            placeholderText: Messages.t(form.compact ? "tasks.addTodayPlaceholder" : "tasks.addPlaceholder")
            Accessible.name: Messages.t("tasks.addLabel")
            onAccepted: form.submit()
        }

        QmButton {
            objectName: "taskAdd"
            variant: form.compact ? "secondary" : "primary"
            iconText: "+"
            text: Messages.t("tasks.add")
            enabled: form.canAdd
            onClicked: form.submit()
        }
    }

    Flow {
        visible: !form.compact
        width: parent.width
        spacing: 16

        Column {
            spacing: 6

            FieldLabel {
                text: Messages.t("tasks.urgencyLabel")
            }

            ChoiceCards {
                objectName: "taskFormUrgency"
                width: 300
                label: Messages.t("tasks.urgencyLabel")
                value: form.urgency
                options: Formats.urgencyOptions()
                onChosen: value => form.urgency = value
            }
        }

        Column {
            spacing: 6

            FieldLabel {
                text: Messages.t("tasks.sizeLabel")
            }

            ChoiceCards {
                objectName: "taskFormSize"
                width: 260
                label: Messages.t("tasks.sizeLabel")
                value: form.size
                options: Formats.taskSizeOptions()
                onChosen: value => form.size = value
            }
        }

        Column {
            spacing: 6

            FieldLabel {
                text: Messages.t("tasks.dueLabel")
            }

            DateField {
                id: due

                objectName: "taskFormDue"
                Accessible.name: Messages.t("tasks.dueLabel")
                onAccepted: form.submit()
            }
        }
    }
}
