pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// "Where are you leaving off?": a note for future you, saved as the
// project's next step when the block wraps up.
Card {
    id: card

    property string nextStep: ""
    property string text: ""
    property bool canKeepGoing: false

    signal edited(string text)
    signal submitted
    signal finishWithout
    signal keepGoing
    // Escape in the note: out of wrap mode, keyboard handed back.
    signal leave

    function takeFocus() {
        note.forceActiveFocus(Qt.OtherFocusReason);
    }

    objectName: "breadcrumbCard"
    pop: true
    implicitHeight: column.implicitHeight + 2 * padding

    Column {
        id: column

        width: parent.width
        spacing: 10

        Text {
            id: heading

            objectName: "breadcrumbTitle"
            width: parent.width
            text: Messages.t("focus.breadcrumbTitle")
            color: Theme.text
            font.family: Theme.displayFamily
            font.pixelSize: Theme.h3Size + 3
            font.weight: Font.DemiBold
            lineHeight: 1.2
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Text {
            id: hint

            width: parent.width
            text: Messages.t("focus.breadcrumbHint", { "keys": Formats.submitKeys() })
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.smallSize
            wrapMode: Text.Wrap
        }

        QmTextArea {
            id: note

            objectName: "breadcrumbField"
            width: parent.width
            // Four lines tall at least; grows with a longer note.
            implicitHeight: Math.max(4 * fontMetrics.lineSpacing + topPadding + bottomPadding, contentHeight + topPadding + bottomPadding)
            placeholderText: card.nextStep !== "" ? card.nextStep : Messages.t("focus.breadcrumbPlaceholder")
            Accessible.name: heading.text
            Accessible.description: hint.text
            // Starts from what was typed before the card last hid.
            Component.onCompleted: text = card.text
            onTextChanged: card.edited(text)
            Keys.onPressed: event => {
                const submit = event.key === Qt.Key_Return || event.key === Qt.Key_Enter;
                if (submit && (event.modifiers & (Qt.ControlModifier | Qt.MetaModifier))) {
                    event.accepted = true;
                    card.submitted();
                } else if (event.key === Qt.Key_Escape) {
                    event.accepted = true;
                    card.leave();
                }
            }

            FontMetrics {
                id: fontMetrics

                font: note.font
            }
        }

        Flow {
            width: parent.width
            spacing: 8

            QmButton {
                objectName: "breadcrumbSave"
                variant: "primary"
                text: Messages.t("focus.saveAndFinish")
                onClicked: card.submitted()
            }

            QmButton {
                objectName: "breadcrumbSkipNote"
                text: Messages.t("focus.finishWithout")
                onClicked: card.finishWithout()
            }

            QmButton {
                objectName: "breadcrumbKeepGoing"
                visible: card.canKeepGoing
                variant: "ghost"
                text: Messages.t("focus.keepGoing")
                onClicked: card.keepGoing()
            }
        }
    }
}
