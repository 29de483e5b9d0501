pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The full task form's options: how soon, the size and a due date.
Flow {
    id: details

    property int urgency: Urgency.Today
    property int size: TaskSize.Quick
    readonly property DateField due: dueField

    signal urgencyChosen(int value)
    signal sizeChosen(int value)
    signal submitted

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
            value: details.urgency
            options: Formats.urgencyOptions()
            onChosen: value => details.urgencyChosen(value)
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
            value: details.size
            options: Formats.taskSizeOptions()
            onChosen: value => details.sizeChosen(value)
        }
    }

    Column {
        spacing: 6

        FieldLabel {
            text: Messages.t("tasks.dueLabel")
        }

        DateField {
            id: dueField

            objectName: "taskFormDue"
            Accessible.name: Messages.t("tasks.dueLabel")
            onAccepted: details.submitted()
        }
    }
}
