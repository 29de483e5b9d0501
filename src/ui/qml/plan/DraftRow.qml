pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillmoth

// One block of a session being planned: colour bar, icon, the project picker
// (project work) or the title, its length and pinned time, then a pin for a
// pinned block or Move up / Move down, and Remove. `draft` is a draft map of
// PlanDrafts; the row only reports, the planner edits.
Rectangle {
    id: row

    property var draft: ({})

    readonly property bool projectWork: draft.workKind === WorkKind.Project
    readonly property string title: draft.title || ""

    signal moveRequested(int step)
    signal removeRequested
    signal projectChosen(string projectId)

    objectName: "draftRow"
    width: parent ? parent.width : implicitWidth
    implicitWidth: 480
    implicitHeight: Math.max(52, layout.implicitHeight + 16)
    radius: Theme.radiusSmall
    color: Theme.surface
    border.color: Theme.border
    Accessible.role: Accessible.ListItem
    Accessible.name: title

    RowLayout {
        id: layout

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        anchors.rightMargin: 8
        spacing: 10

        Rectangle {
            Layout.preferredWidth: 4
            Layout.preferredHeight: 28
            radius: 2
            color: Theme.resolve(row.draft.colour || "--qm-coral")
        }

        Text {
            text: row.draft.icon || ""
            font.family: Theme.bodyFamily
            font.pixelSize: 18
            Accessible.ignored: true
        }

        Flow {
            id: words

            Layout.fillWidth: true
            spacing: 8

            // The picker's text lines up with the titles of the other rows.
            Item {
                visible: row.projectWork
                width: picker.width - 10
                height: picker.height

                ProjectPicker {
                    id: picker

                    x: -10
                    projectId: row.draft.projectId || ""
                    width: Math.min(implicitWidth, words.width + 10)
                    onProjectChosen: id => row.projectChosen(id)
                }
            }

            Text {
                objectName: "draftTitle"
                visible: !row.projectWork
                width: Math.min(implicitWidth, words.width)
                height: 32
                verticalAlignment: Text.AlignVCenter
                text: row.title
                color: Theme.text
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }

            Text {
                objectName: "draftMeta"
                width: Math.min(implicitWidth, words.width)
                height: 32
                verticalAlignment: Text.AlignVCenter
                text: {
                    const minutes = Messages.t("common.minutes", {
                        "count": row.draft.plannedMinutes || 0
                    });
                    if (!row.draft.anchored)
                        return minutes;
                    return minutes + " · " + Messages.t("blocks.pinnedAt", {
                        "time": Formats.clock(row.draft.anchorAt || row.draft.plannedStart)
                    });
                }
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.smallSize
                elide: Text.ElideRight
            }
        }

        Text {
            objectName: "draftPin"
            visible: !!row.draft.anchored
            Layout.preferredWidth: 82
            horizontalAlignment: Text.AlignHCenter
            text: "📌"
            font.family: Theme.bodyFamily
            font.pixelSize: 16
            Accessible.role: Accessible.StaticText
            Accessible.name: Messages.t("blocks.pinned")
        }

        QmButton {
            objectName: "draftMoveUp"
            visible: !row.draft.anchored
            variant: "ghost"
            size: "icon"
            iconText: "↑"
            text: Messages.t("common.moveUp") + ": " + row.title
            onClicked: row.moveRequested(-1)
        }

        QmButton {
            objectName: "draftMoveDown"
            visible: !row.draft.anchored
            variant: "ghost"
            size: "icon"
            iconText: "↓"
            text: Messages.t("common.moveDown") + ": " + row.title
            onClicked: row.moveRequested(1)
        }

        QmButton {
            objectName: "draftRemove"
            variant: "ghost"
            size: "icon"
            iconText: "✕"
            text: Messages.t("common.remove") + ": " + row.title
            onClicked: row.removeRequested()
        }
    }
}
