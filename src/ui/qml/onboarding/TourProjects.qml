pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Step 1: one to three project names, each led by the emoji its project will take.
// Enter goes on to the next step.
Column {
    id: projects

    property ListModel names
    signal submitted
    // The last field answers it.
    signal focusRequested

    objectName: "onboardingProjects"
    spacing: 24

    function focusLast() {
        projects.focusRequested();
    }

    function addField() {
        if (names.count >= 3)
            return;
        names.append({ "name": "" });
        Qt.callLater(projects.focusLast); // qmllint disable type
    }

    TourHeading {
        width: projects.width
        title: Messages.t("onboarding.projectsTitle")
        body: Messages.t("onboarding.projectsBody")
    }

    Column {
        width: projects.width
        spacing: 12

        Repeater {
            id: fields

            model: projects.names

            delegate: Row {
                id: fieldRow

                required property int index
                required property string name

                width: projects.width
                spacing: 12

                Rectangle {
                    width: 44
                    height: 44
                    radius: 14
                    color: Theme.surface2
                    Accessible.ignored: true

                    Text {
                        anchors.centerIn: parent
                        text: Tour.emojiAt(Tour.projectCount + fieldRow.index)
                        font.family: Theme.bodyFamily
                        font.pixelSize: 22
                    }
                }

                QmTextField {
                    id: field

                    objectName: "onboardingName" + fieldRow.index
                    width: fieldRow.width - 56
                    implicitHeight: 44
                    placeholderText: Messages.t("onboarding.projectPlaceholder")
                    Accessible.name: Messages.t("projects.name") + " " + (fieldRow.index + 1)
                    Component.onCompleted: text = fieldRow.name
                    onTextEdited: projects.names.setProperty(fieldRow.index, "name", text)
                    onAccepted: projects.submitted()
                }

                Connections {
                    target: projects

                    function onFocusRequested() {
                        if (fieldRow.index === projects.names.count - 1)
                            field.forceActiveFocus();
                    }
                }
            }
        }
    }

    QmButton {
        objectName: "onboardingAddAnother"
        visible: projects.names.count < 3
        variant: "ghost"
        iconText: "+"
        text: Messages.t("onboarding.addAnother")
        onClicked: projects.addField()
    }
}
