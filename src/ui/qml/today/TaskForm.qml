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

    // The full form's options, made only for the full form.
    property TaskFormDetails details: null
    readonly property bool canAdd: titleField.text.trim() !== "" && (compact || (details !== null && details.due.valid))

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
            "dueDate": compact ? "" : form.details.due.date
        });
        if (created) {
            titleField.text = "";
            if (form.details) {
                form.details.due.date = "";
                form.details.due.text = "";
            }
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

    Repeater {
        model: form.compact ? 0 : 1
        onItemAdded: (index, item) => form.details = item

        delegate: TaskFormDetails {
            width: form.width
            urgency: form.urgency
            size: form.size
            onUrgencyChosen: value => form.urgency = value
            onSizeChosen: value => form.size = value
            onSubmitted: form.submit()
        }
    }
}
