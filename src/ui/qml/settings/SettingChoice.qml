import QtQuick
import Quillmoth

// A row of option cards stored the moment one is chosen; it always shows the
// stored choice, so a write that fails puts the selection back.
ChoiceCards {
    id: choice

    property string key: ""
    property var stored

    objectName: "choice-" + key
    value: stored
    onChosen: picked => {
        if (choice.key === "focusProjectsPerDay")
            Preferences.chooseFocusPerDay(picked);
        else
            Preferences.choose(choice.key, picked);
        choice.value = Qt.binding(() => choice.stored);
    }
}
