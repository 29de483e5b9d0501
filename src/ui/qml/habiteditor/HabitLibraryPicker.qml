pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The starter habits as chips, then "Something else"; the chosen one stays pressed.
PageSection {
    id: picker

    // A template key, "custom", or "" before anything was picked.
    property string choice: ""

    signal picked(string key)

    objectName: "habitLibrary"
    title: Messages.t("wizard.libraryTitle")

    Flow {
        width: parent.width
        spacing: 8

        Repeater {
            model: HabitEditor.library

            delegate: ToggleChip {
                required property habitSuggestion modelData

                objectName: "library-" + modelData.id
                iconText: modelData.icon
                text: modelData.name
                chosen: picker.choice === modelData.id
                onClicked: picker.picked(modelData.id)
            }
        }

        DashedChip {
            objectName: "libraryCustom"
            text: Messages.t("wizard.custom")
            chosen: picker.choice === "custom"
            onClicked: picker.picked("custom")
        }
    }
}
