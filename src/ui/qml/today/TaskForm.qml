import QtQuick
import QtQuick.Layouts
import Quillmoth

// Adds a one-off task. The compact form is a title and "Add"; the full one
// also asks how soon, the size and a due date.
Column {
    id: form

    property bool compact: false
    property string defaultUrgency: "today"
    property string urgency: defaultUrgency
    property string size: "quick"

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
            "size": compact ? "quick" : size,
            "dueDate": compact ? "" : due.date
        });
        if (created) {
            titleField.text = "";
            due.date = "";
            due.text = "";
            size = "quick";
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
                options: ["today", "soon", "later"].map(level => ({
                            "value": level,
                            "label": Messages.t("tasks.urgency." + level)
                        }))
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
                options: [
                    { "value": "quick", "label": Messages.t("tasks.size.quick") },
                    { "value": "block", "label": Messages.t("tasks.size.block") }
                ]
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
