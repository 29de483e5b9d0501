pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Every project as a card with its breadcrumb; N or the header button opens the form
// for a new one, which then opens on its own page.
PageFrame {
    id: screen

    property string titleKey: ""
    property var params: ({})
    property var query: ({})
    property bool formShown: false
    readonly property bool twoColumns: screen.width >= Theme.wideBreakpoint
    readonly property var archivedProjects: {
        const found = [];
        for (let i = 0; i < Day.projects.length; ++i) {
            if (Day.projects[i].archived)
                found.push(Day.projects[i]);
        }
        return found;
    }

    objectName: "screen"
    wide: true

    function showForm() {
        screen.formShown = true;
        form.focusName();
    }

    // "?new=1" opens straight on the form, for the places that offer to add a project.
    onQueryChanged: {
        if (screen.query.new)
            screen.showForm();
    }
    Component.onCompleted: {
        if (screen.query.new)
            screen.showForm();
    }

    ScreenKey {
        window: screen.Window.window
        key: "n"
        enabled: screen.visible
        onActivated: screen.showForm()
    }

    PageHeader {
        title: Messages.t("projects.title")
        subtitle: Messages.t("projects.subtitle")
        helpTopic: "projects"

        QmButton {
            objectName: "projectsNew"
            variant: "primary"
            iconText: "+"
            text: Messages.t("projects.new")
            Accessible.description: "N"
            onClicked: screen.showForm()
        }
    }

    NewProjectForm {
        id: form

        visible: screen.formShown
        width: parent.width
        onDismissed: screen.formShown = false
        onCreated: id => {
            screen.formShown = false;
            App.router.navigate("/projects/" + id);
        }
    }

    EmptyState {
        objectName: "projectsEmpty"
        visible: Day.activeProjects.length === 0 && !screen.formShown
        title: Messages.t("projects.empty")
        body: Messages.t("projects.emptyBody")

        QmButton {
            objectName: "projectsEmptyNew"
            variant: "primary"
            iconText: "+"
            text: Messages.t("projects.new")
            onClicked: screen.showForm()
        }
    }

    ProjectGrid {
        objectName: "projectsGrid"
        visible: Day.activeProjects.length > 0
        width: parent.width
        columns: screen.twoColumns ? 2 : 1
        projects: Day.activeProjects
    }

    QmSwitch {
        id: showArchived

        objectName: "projectsShowArchived"
        visible: screen.archivedProjects.length > 0
        text: Messages.t("projects.showArchived") + " (" + screen.archivedProjects.length + ")"
    }

    ProjectGrid {
        objectName: "projectsArchivedGrid"
        visible: showArchived.visible && showArchived.checked
        width: parent.width
        columns: screen.twoColumns ? 2 : 1
        projects: screen.archivedProjects
    }
}
