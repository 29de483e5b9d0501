pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The name of a new project and its Create button. What was typed stays when the store
// refuses, so it can be tried again.
Card {
    id: form

    signal created(string id)
    signal dismissed

    objectName: "newProjectForm"
    implicitHeight: row.implicitHeight + 2 * padding

    function focusName() {
        nameField.forceActiveFocus();
    }

    function submit() {
        if (nameField.text.trim() === "")
            return;
        const id = Projects.createProject(nameField.text);
        if (id === "")
            return;
        nameField.text = "";
        form.created(id);
    }

    Row {
        id: row

        width: parent.width
        spacing: 12

        QmTextField {
            id: nameField

            objectName: "newProjectName"
            width: row.width - createButton.width - row.spacing
            placeholderText: Messages.t("projects.namePlaceholder")
            Accessible.name: Messages.t("projects.name")
            onAccepted: form.submit()
            Keys.onEscapePressed: form.dismissed()
        }

        QmButton {
            id: createButton

            objectName: "newProjectCreate"
            variant: "primary"
            text: Messages.t("projects.create")
            onClicked: form.submit()
        }
    }
}
