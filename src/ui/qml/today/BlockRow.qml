pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillmoth

// One block of a plan: colour bar, icon, title (or the project picker) and a
// meta line, then what can be done with it.
//
// The row only reports; the screen acts. Each action shows when its flag is
// set and the block is still planned (not done, skipped or running):
//   showMove → moveRequested(step) (never for pinned blocks)
//   showRemove → removeRequested()
//   showSkip → skipRequested()
//   showStart → startRequested()
//   showProjectPicker → projectChosen(projectId)
// `block` is one of the Day bridge's blocks.
Rectangle {
    id: row

    property block block
    property bool isNext: block.isNext
    property bool extra: false
    property bool showStart: false
    property bool showSkip: false
    property bool showMove: false
    property bool showRemove: false
    property bool showProjectPicker: false

    readonly property int status: block.status
    readonly property bool planned: status === BlockStatus.Planned
    readonly property bool active: status === BlockStatus.Active
    readonly property bool narrow: width < 520
    readonly property bool hasActions: planned && (showStart || showSkip || showRemove || (showMove && !block.anchored))

    signal startRequested
    signal skipRequested
    signal moveRequested(int step)
    signal removeRequested
    signal projectChosen(string projectId)

    objectName: "blockRow"
    width: parent ? parent.width : implicitWidth
    implicitWidth: 480
    implicitHeight: layout.implicitHeight + 20
    radius: Theme.radiusSmall
    color: active ? Theme.coralSoft : Theme.surface
    border.width: isNext ? 2 : 1
    border.color: isNext ? Theme.coral : active ? Theme.coralSoft : Theme.border
    opacity: status === BlockStatus.Skipped ? 0.55 : 1
    Accessible.role: Accessible.ListItem
    Accessible.name: block.title

    function metaText() {
        const kind = block.kind === BlockKind.Habit ? "habit" : block.kind === BlockKind.Break ? "break" : "work";
        let text = Messages.t("blocks.kind." + kind) + " · " + Messages.t("common.minutes", {
            "count": Math.round(block.shownMinutes)
        });
        if (block.anchored)
            text += " · 📌 " + Messages.t("blocks.pinnedAt", {
                "time": Formats.clock(block.plannedStart)
            });
        if (active)
            text += " · " + Messages.t("blocks.now");
        if (extra)
            text += " · " + Messages.t("blocks.extra");
        return text;
    }

    GridLayout {
        id: layout

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        columns: row.narrow ? 1 : 2
        columnSpacing: 12
        rowSpacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Rectangle {
                Layout.preferredWidth: 4
                Layout.preferredHeight: 32
                Layout.alignment: Qt.AlignVCenter
                radius: 2
                color: Theme.resolve(row.block.colour !== "" ? row.block.colour : "--qm-coral")
            }

            Text {
                Layout.alignment: Qt.AlignVCenter
                text: row.block.icon
                font.family: Theme.bodyFamily
                font.pixelSize: 20
                Accessible.ignored: true
            }

            Column {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 2

                ProjectPicker {
                    visible: row.showProjectPicker && row.planned
                    projectId: row.block.projectId
                    x: -10
                    width: Math.min(implicitWidth, parent.width + 10)
                    onProjectChosen: id => row.projectChosen(id)
                }

                Text {
                    objectName: "blockTitle"
                    visible: !(row.showProjectPicker && row.planned)
                    width: parent.width
                    text: row.block.title
                    color: Theme.text
                    font.family: Theme.bodyFamily
                    font.pixelSize: Theme.bodySize
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }

                Text {
                    objectName: "blockMeta"
                    width: parent.width
                    text: row.metaText()
                    color: Theme.textMuted
                    font.family: Theme.bodyFamily
                    font.pixelSize: Theme.smallSize
                    wrapMode: Text.Wrap
                }
            }

            Text {
                objectName: "blockDone"
                visible: row.status === BlockStatus.Done
                Layout.alignment: Qt.AlignVCenter
                text: "✓"
                color: Theme.tealStrong
                font.family: Theme.bodyFamily
                font.pixelSize: 20
                font.weight: Font.Bold
                Accessible.role: Accessible.StaticText
                Accessible.name: Messages.t("blocks.done")
            }

            Text {
                objectName: "blockSkipped"
                visible: row.status === BlockStatus.Skipped
                Layout.alignment: Qt.AlignVCenter
                text: Messages.t("blocks.skipped")
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.smallSize
            }
        }

        Row {
            visible: row.hasActions
            Layout.alignment: row.narrow ? Qt.AlignRight : (Qt.AlignRight | Qt.AlignVCenter)
            spacing: 4

            // Keeps Remove and Start in line with the rows that can move.
            Item {
                visible: row.showMove && row.block.anchored
                width: 76
                height: 1
            }

            QmButton {
                objectName: "blockMoveUp"
                visible: row.showMove && !row.block.anchored
                variant: "ghost"
                size: "icon"
                iconText: "↑"
                text: Messages.t("common.moveUp")
                onClicked: row.moveRequested(-1)
            }

            QmButton {
                objectName: "blockMoveDown"
                visible: row.showMove && !row.block.anchored
                variant: "ghost"
                size: "icon"
                iconText: "↓"
                text: Messages.t("common.moveDown")
                onClicked: row.moveRequested(1)
            }

            QmButton {
                objectName: "blockRemove"
                visible: row.showRemove
                variant: "ghost"
                size: "icon"
                iconText: "✕"
                text: Messages.t("common.remove")
                onClicked: row.removeRequested()
            }

            QmButton {
                objectName: "blockSkip"
                visible: row.showSkip
                variant: "ghost"
                size: "icon"
                iconText: "⏭"
                text: Messages.t("today.skipThis")
                onClicked: row.skipRequested()
            }

            QmButton {
                objectName: "blockStart"
                visible: row.showStart
                variant: row.isNext ? "primary" : "secondary"
                size: "sm"
                iconText: "▶"
                text: Messages.t("common.start")
                Accessible.name: Messages.t("today.startThis") + ": " + row.block.title
                onClicked: row.startRequested()
            }
        }
    }
}
