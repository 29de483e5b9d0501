pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// One line about the day, saved on Enter or the button; the button says so for a moment.
PageSection {
    id: form

    required property WinsReport report
    // The field starts with the stored line and takes it again whenever it is read anew.
    readonly property string storedLine: form.report.reflection

    objectName: "winsReflection"
    title: Messages.t("summary.reflection")

    function save() {
        if (form.report.saveReflection(field.text))
            savedTimer.restart();
    }

    onStoredLineChanged: field.text = form.storedLine
    Component.onCompleted: field.text = form.storedLine

    Timer {
        id: savedTimer

        interval: 1500
    }

    Item {
        width: parent.width
        height: 40

        QmTextField {
            id: field

            objectName: "reflectionField"
            anchors.left: parent.left
            anchors.right: saveButton.left
            anchors.rightMargin: 8
            maximumLength: 200
            placeholderText: Messages.t("summary.reflectionPlaceholder")
            Accessible.name: Messages.t("summary.reflection")
            onAccepted: form.save()
        }

        QmButton {
            id: saveButton

            objectName: "reflectionSave"
            anchors.right: parent.right
            variant: "primary"
            text: savedTimer.running ? Messages.t("summary.reflectionSaved") : Messages.t("common.save")
            onClicked: form.save()
        }
    }
}
