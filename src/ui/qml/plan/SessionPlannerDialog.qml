import QtQuick
import Quillmoth

// "How long is this session?": continue the blocks still waiting, or pick a
// length for a fresh session, and start. Open while the store says so; its
// content is built afresh every time it opens.
DialogFrame {
    id: dialog

    objectName: "sessionPlannerDialog"
    preferredWidth: 520
    title: Messages.t("session.title")
    readonly property SessionPlannerContent planner: content.item as SessionPlannerContent

    description: planner && planner.remaining.length > 0 ? Messages.t("session.welcomeBack") : Messages.t("session.subtitle")

    function follow() {
        if (Day.sessionPromptOpen && !opened)
            open();
        else if (!Day.sessionPromptOpen && visible)
            close();
    }

    onAboutToShow: content.active = true
    // Later, so an action that closed the dialog finishes inside its content
    // first. (Qt.callLater is a method; qmllint 6.4 takes it for a property.)
    onClosed: {
        if (Day.sessionPromptOpen)
            Day.closeSessionPrompt();
        Qt.callLater(() => { // qmllint disable type
            if (!dialog.visible)
                content.active = false;
        });
    }

    Connections {
        target: Day

        function onPromptChanged() {
            dialog.follow();
        }
    }

    Component.onCompleted: follow()

    Loader {
        id: content

        width: parent.width
        active: false
        sourceComponent: SessionPlannerContent {}
        onLoaded: {
            dialog.planner.started.connect(() => {
                dialog.close();
                App.router.navigate("/focus");
            });
            dialog.planner.adjust.connect(minutes => {
                dialog.close();
                App.router.navigate("/plan?new=1&minutes=" + minutes);
            });
        }
    }
}
