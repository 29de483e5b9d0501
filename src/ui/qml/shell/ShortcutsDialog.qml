import QtQuick
import Quillmoth

// The shortcut list in a dialog, with a way on to every help topic.
DialogFrame {
    id: dialog

    objectName: "shortcutsDialog"
    title: Messages.t("shortcuts.title")

    Column {
        width: parent.width
        spacing: 20

        ShortcutList {
            width: parent.width
        }

        QmButton {
            objectName: "allHelpTopics"
            size: "sm"
            iconText: "🛟"
            text: Messages.t("help.allTopics")
            onClicked: {
                dialog.close();
                App.router.navigate("/help");
            }
        }
    }
}
