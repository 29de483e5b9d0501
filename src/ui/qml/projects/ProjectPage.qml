pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// One project: its name, the breadcrumb to come back to, its rotation share, and
// archiving. Nothing shows for an id no project has.
PageFrame {
    id: screen

    property string titleKey: ""
    property var params: ({})
    property var query: ({})
    readonly property string projectId: String(screen.params.id || "")
    readonly property var shown: {
        for (let i = 0; i < Day.projects.length; ++i) {
            if (Day.projects[i].id === screen.projectId)
                return Day.projects[i];
        }
        return null;
    }
    readonly property bool found: screen.shown !== null
    readonly property string share: {
        Projects.revision;
        return Projects.rotationShare(screen.projectId);
    }
    property bool justSaved: false
    property list<task> tasks: []

    objectName: "screen"

    function reset() {
        nameField.text = screen.found ? screen.shown.name : "";
        nextStep.text = screen.found ? screen.shown.nextStep : "";
        screen.readTasks();
    }

    function readTasks() {
        screen.tasks = screen.found ? Projects.tasks(screen.projectId) : [];
    }

    function saveNextStep() {
        if (Projects.saveNextStep(screen.projectId, nextStep.text)) {
            screen.justSaved = true;
            savedTimer.restart();
        }
    }

    onProjectIdChanged: screen.reset()
    onFoundChanged: screen.reset()
    Component.onCompleted: screen.reset()

    Timer {
        id: savedTimer

        interval: 1500
        onTriggered: screen.justSaved = false
    }

    QmButton {
        objectName: "projectBack"
        visible: screen.found
        variant: "ghost"
        size: "sm"
        iconText: "←"
        text: Messages.t("common.back")
        onClicked: App.router.navigate("/projects")
    }

    Row {
        visible: screen.found
        width: parent.width
        spacing: 12

        Text {
            id: bigIcon

            anchors.verticalCenter: parent.verticalCenter
            text: screen.found ? screen.shown.icon : ""
            font.pixelSize: 40
            Accessible.ignored: true
        }

        QmTextField {
            id: nameField

            objectName: "projectNameField"
            width: parent.width - bigIcon.width - parent.spacing
            font.family: Theme.displayFamily
            font.pixelSize: Theme.h1Size
            font.weight: Font.Bold
            background: null
            Accessible.name: Messages.t("projects.name")
            onAccepted: nameField.focus = false
            onActiveFocusChanged: {
                if (!nameField.activeFocus && screen.found) {
                    Projects.rename(screen.projectId, nameField.text);
                    nameField.text = screen.shown.name;
                }
            }
        }
    }

    QmButton {
        objectName: "projectStartBlock"
        visible: screen.found && !screen.shown.archived
        variant: "primary"
        iconText: "▶"
        text: Messages.t("projects.startBlock")
        onClicked: {
            if (Projects.startBlockOn(screen.projectId))
                App.router.navigate("/focus");
        }
    }

    PageSection {
        visible: screen.found
        width: parent.width
        title: Messages.t("projects.nextStep")

        Column {
            width: parent.width
            spacing: 6

            QmTextArea {
                id: nextStep

                objectName: "projectNextStepField"
                width: parent.width
                height: Math.max(implicitHeight, 88)
                placeholderText: Messages.t("projects.nextStepPlaceholder")
                Accessible.name: Messages.t("projects.nextStep")
                Keys.onPressed: event => {
                    if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                            && (event.modifiers & Qt.ControlModifier || event.modifiers & Qt.MetaModifier)) {
                        screen.saveNextStep();
                        event.accepted = true;
                    }
                }
                onActiveFocusChanged: {
                    if (!nextStep.activeFocus)
                        screen.saveNextStep();
                }
            }

            Text {
                objectName: "projectNextStepHint"
                width: parent.width
                text: screen.justSaved ? Messages.t("common.save") + " ✓" : Messages.t("projects.nextStepHint")
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.smallSize
                wrapMode: Text.Wrap
            }
        }
    }

    PageSection {
        visible: screen.found
        width: parent.width
        title: Messages.t("projects.tasks")

        Column {
            width: parent.width
            spacing: 8

            QmTextField {
                id: newTask

                objectName: "projectAddTask"
                width: parent.width
                placeholderText: Messages.t("projects.addTask")
                Accessible.name: Messages.t("projects.addTask")
                onAccepted: {
                    if (newTask.text.trim() === "")
                        return;
                    if (Projects.addTask(screen.projectId, newTask.text))
                        newTask.text = "";
                    screen.readTasks();
                }
            }

            Text {
                objectName: "projectNoTasks"
                visible: screen.tasks.length === 0
                width: parent.width
                text: Messages.t("projects.noTasks")
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.bodySize
                wrapMode: Text.Wrap
            }

            Repeater {
                model: screen.tasks

                delegate: ProjectTaskRow {
                    required property task modelData
                    required property int index

                    width: parent ? parent.width : 0
                    entry: modelData
                    first: index === 0
                    last: index === screen.tasks.length - 1
                    onToggled: {
                        Projects.setTaskDone(modelData.id, !modelData.done);
                        screen.readTasks();
                    }
                    onMoved: step => {
                        Projects.moveTask(screen.projectId, modelData.id, step);
                        screen.readTasks();
                    }
                    onDeleted: {
                        Projects.deleteTask(modelData.id);
                        screen.readTasks();
                    }
                }
            }
        }
    }

    PageSection {
        visible: screen.found
        width: parent.width
        title: Messages.t("projects.colour")

        Column {
            width: parent.width
            spacing: 12

            Flow {
                objectName: "projectColours"
                width: parent.width
                spacing: 10
                Accessible.role: Accessible.Grouping
                Accessible.name: Messages.t("projects.colour")

                Repeater {
                    model: Drawing.projectPalette

                    delegate: Swatch {
                        required property string modelData

                        objectName: "colour-" + modelData
                        fill: modelData
                        chosen: screen.found && screen.shown.colour.toLowerCase() === modelData.toLowerCase()
                        text: modelData
                        onClicked: Projects.restyle(screen.projectId, modelData, "")
                    }
                }
            }

            Text {
                width: parent.width
                text: Messages.t("projects.icon")
                color: Theme.text
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
            }

            Flow {
                objectName: "projectIcons"
                width: parent.width
                spacing: 6
                Accessible.role: Accessible.Grouping
                Accessible.name: Messages.t("projects.icon")

                Repeater {
                    model: Drawing.projectEmoji

                    delegate: QmButton {
                        required property string modelData
                        required property int index

                        objectName: "icon-" + index
                        size: "icon"
                        variant: "ghost"
                        selected: screen.found && screen.shown.icon === modelData
                        iconText: modelData
                        text: modelData
                        Accessible.role: Accessible.RadioButton
                        Accessible.checked: selected
                        onClicked: Projects.restyle(screen.projectId, "", modelData)
                    }
                }
            }
        }
    }

    PageSection {
        visible: screen.found
        width: parent.width
        title: Messages.t("projects.rotation")

        Row {
            objectName: "projectRotation"
            spacing: 8
            Accessible.role: Accessible.Grouping
            Accessible.name: Messages.t("projects.rotation")

            Repeater {
                model: ["less", "normal", "more"]

                delegate: QmButton {
                    required property string modelData

                    objectName: "rotation-" + modelData
                    size: "sm"
                    variant: selected ? "teal" : "secondary"
                    selected: screen.share === modelData
                    text: Messages.t("projects.rotation" + modelData.charAt(0).toUpperCase() + modelData.slice(1))
                    onClicked: Projects.setRotationShare(screen.projectId, modelData)
                }
            }
        }
    }

    QmButton {
        objectName: "projectArchive"
        visible: screen.found
        variant: "ghost"
        iconText: screen.found && screen.shown.archived ? "↺" : "🗄"
        text: screen.found && screen.shown.archived ? Messages.t("projects.unarchive") : Messages.t("projects.archive")
        onClicked: Projects.archive(screen.projectId, !screen.shown.archived)
    }
}
