pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// One parked thought and the ways to sort it: into a project as a task, into
// the one-off tasks, kept for later, or let go.
Rectangle {
    id: row

    property parkingItem item
    property bool compact: false
    readonly property list<project> projects: Day.activeProjects
    readonly property project taggedProject: Day.activeProjectById(item.projectId)
    readonly property bool tagged: taggedProject.id !== ""
    property string chosenProject: tagged ? taggedProject.id : (projects.length > 0 ? projects[0].id : "")

    // A store action ran; the list reads the items again.
    signal acted
    signal keep

    objectName: "parkingRow"

    function projectOptions(): var {
        const options = [];
        for (let i = 0; i < projects.length; ++i)
            options.push({ "value": projects[i].id, "label": projects[i].icon + " " + projects[i].name });
        return options;
    }
    height: column.implicitHeight + 2 * column.y
    radius: Theme.radiusSmall
    color: Theme.surface
    border.color: Theme.border

    Column {
        id: column

        x: row.compact ? 12 : 16
        y: row.compact ? 10 : 14
        width: row.width - 2 * x
        spacing: row.compact ? 8 : 10

        Flow {
            width: parent.width
            spacing: 8

            Text {
                objectName: "parkingText"
                width: Math.min(implicitWidth, parent.width)
                text: row.item.text
                textFormat: Text.PlainText
                color: Theme.text
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.bodySize
                font.weight: Font.Bold
                wrapMode: Text.Wrap
            }

            Rectangle {
                objectName: "parkingProjectChip"
                visible: row.tagged
                width: chipText.implicitWidth + 16
                height: 24
                radius: 12
                color: Theme.surface2

                Text {
                    id: chipText

                    anchors.centerIn: parent
                    text: row.tagged ? row.taggedProject.icon + " " + row.taggedProject.name : ""
                    color: Theme.text
                    font.family: Theme.bodyFamily
                    font.pixelSize: Theme.smallSize
                    font.weight: Font.DemiBold
                }
            }
        }

        Flow {
            width: parent.width
            spacing: 6

            QmSelect {
                objectName: "parkingProject"
                visible: row.projects.length > 0
                width: Math.min(row.compact ? 170 : 220, parent.width)
                options: row.projectOptions()
                value: row.chosenProject
                Accessible.name: Messages.t("parking.moveTo")
                onPicked: value => row.chosenProject = value
            }

            QmButton {
                objectName: "parkingMove"
                visible: row.projects.length > 0
                enabled: row.chosenProject !== ""
                variant: "teal"
                size: "sm"
                text: Messages.t("parking.moveTo")
                onClicked: {
                    Day.moveParkingToProject(row.item.id, row.chosenProject, row.item.text);
                    row.acted();
                }
            }

            QmButton {
                objectName: "parkingMakeTask"
                variant: "soft"
                size: "sm"
                text: Messages.t("parking.makeTask")
                onClicked: {
                    Day.moveParkingToTasks(row.item.id, row.item.text);
                    row.acted();
                }
            }

            QmButton {
                objectName: "parkingKeep"
                variant: "ghost"
                size: "sm"
                text: Messages.t("parking.keep")
                onClicked: row.keep()
            }

            QmButton {
                objectName: "parkingDismiss"
                variant: "ghost"
                size: "sm"
                text: Messages.t("parking.dismiss")
                onClicked: {
                    Day.dismissParking(row.item.id);
                    row.acted();
                }
            }
        }
    }
}
