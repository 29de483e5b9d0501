import QtQuick
import Quillmoth

// Its short name and emoji, when it happens, and how long it takes. A field that
// refuses says why once it was left or a save was tried.
Card {
    id: card

    property alias nameText: nameBox.text
    property alias iconText: iconBox.text
    property alias timeText: timeBox.text
    property alias minutesText: minutesBox.text
    property bool fixed: false
    property bool triedSaving: false
    readonly property string timeError: card.fixed ? HabitEditor.timeError(timeBox.text) : ""
    readonly property string minutesError: HabitEditor.minutesError(minutesBox.text)
    readonly property bool twoColumns: width >= 560

    signal submitted

    // Puts the focus on the first field that refuses; false when none does.
    function focusRefusal() {
        if (card.timeError !== "") {
            timeBox.field.forceActiveFocus();
            return true;
        }
        if (card.minutesError !== "") {
            minutesBox.field.forceActiveFocus();
            return true;
        }
        return false;
    }

    objectName: "habitDetailsCard"
    implicitHeight: column.implicitHeight + 2 * padding

    Column {
        id: column

        width: parent.width
        spacing: 16

        Row {
            width: parent.width
            spacing: 16

            EditorField {
                id: nameBox

                width: parent.width - iconBox.width - parent.spacing
                fieldName: "habitName"
                label: Messages.t("wizard.nameLabel")
                placeholderText: Messages.t("wizard.namePlaceholder")
                onAccepted: card.submitted()
            }

            EditorField {
                id: iconBox

                width: 88
                fieldName: "habitIcon"
                label: Messages.t("wizard.iconLabel")
                maximumLength: 4
                horizontalAlignment: TextInput.AlignHCenter
                fontSize: 20
                onAccepted: card.submitted()
            }
        }

        Column {
            width: parent.width
            spacing: 6

            FieldLabel {
                width: parent.width
                text: Messages.t("wizard.typeLabel")
            }

            ChoiceCards {
                objectName: "habitType"
                width: parent.width
                label: Messages.t("wizard.typeLabel")
                value: card.fixed ? "fixed" : "floating"
                options: [
                    {
                        "value": "floating",
                        "label": Messages.t("wizard.typeFloating"),
                        "hint": Messages.t("wizard.typeFloatingHint")
                    },
                    {
                        "value": "fixed",
                        "label": Messages.t("wizard.typeFixed"),
                        "hint": Messages.t("wizard.typeFixedHint")
                    }
                ]
                onChosen: picked => card.fixed = picked === "fixed"
            }
        }

        Grid {
            width: parent.width
            columns: card.twoColumns ? 2 : 1
            columnSpacing: 16
            rowSpacing: 16

            EditorField {
                id: timeBox

                visible: card.fixed
                width: card.twoColumns ? (column.width - 16) / 2 : column.width
                fieldName: "habitTime"
                label: Messages.t("wizard.timeLabel")
                placeholderText: "--:--"
                maximumLength: 5
                error: card.timeError
                showError: card.timeError !== "" && (card.triedSaving || !timeBox.field.activeFocus)
                onAccepted: card.submitted()
            }

            EditorField {
                id: minutesBox

                width: card.twoColumns ? (column.width - 16) / 2 : column.width
                fieldName: "habitMinutes"
                label: Messages.t("wizard.minutesLabel")
                error: card.minutesError
                showError: card.minutesError !== "" && (card.triedSaving || !minutesBox.field.activeFocus)
                onAccepted: card.submitted()
            }
        }
    }
}
