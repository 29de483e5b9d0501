import QtQuick
import Quillmoth

// The habit as a sentence: its cue, the full and the tiny version, and how it reads.
Card {
    id: card

    property alias anchorText: anchorBox.text
    property alias actionText: actionBox.text
    property alias tinyText: tinyBox.text
    readonly property bool sideBySide: width >= 560

    signal submitted

    function focusFirst() {
        anchorBox.field.forceActiveFocus();
    }

    objectName: "habitWordsCard"
    implicitHeight: column.implicitHeight + 2 * padding

    Column {
        id: column

        width: parent.width
        spacing: 16

        Grid {
            width: parent.width
            columns: card.sideBySide ? 2 : 1
            columnSpacing: 16
            rowSpacing: 16

            EditorField {
                id: anchorBox

                width: card.sideBySide ? (column.width - 16) / 2 : column.width
                fieldName: "habitAnchor"
                label: Messages.t("wizard.anchorLabel")
                placeholderText: Messages.t("wizard.anchorPlaceholder")
                onAccepted: card.submitted()
            }

            EditorField {
                id: actionBox

                width: anchorBox.width
                fieldName: "habitAction"
                label: Messages.t("wizard.actionLabel")
                placeholderText: Messages.t("wizard.actionPlaceholder")
                onAccepted: card.submitted()
            }
        }

        EditorField {
            id: tinyBox

            width: parent.width
            fieldName: "habitTiny"
            label: Messages.t("wizard.tinyLabel")
            placeholderText: Messages.t("wizard.tinyPlaceholder")
            onAccepted: card.submitted()
        }

        // Screen readers hear the sentence again whenever its name changes.
        Text {
            objectName: "habitPreview"
            width: parent.width
            text: Messages.t("wizard.preview", {
                "anchor": anchorBox.text.trim() !== "" ? anchorBox.text.trim() : Messages.t("wizard.anchorPlaceholder"),
                "action": actionBox.text.trim() !== "" ? actionBox.text.trim() : Messages.t("wizard.actionPlaceholder")
            })
            color: Theme.text
            font.family: Theme.displayFamily
            font.pixelSize: Theme.bodySize + 2
            font.weight: Font.Medium
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
