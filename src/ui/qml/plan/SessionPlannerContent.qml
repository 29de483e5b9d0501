pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The inside of the session planner dialog: the continue-or-fresh choice, the
// length, a preview of the blocks and the buttons that start.
Column {
    id: planner

    readonly property list<block> remaining: Day.plannedBlocks
    property string choice: remaining.length > 0 ? "continue" : "new"
    property int minutes: Day.settings.sessionMinutes || 120
    // Null while the suggestion is still to come.
    property var focusProjects: Day.plan.focusProjectIds.length > 0 ? Day.plan.focusProjectIds : null
    readonly property bool loading: focusProjects === null
    readonly property var draft: {
        if (loading)
            return [];
        // Read so the draft follows the tasks, habits and projects.
        Day.todayTasks;
        Day.projects;
        return Day.draftSession(minutes, Day.plan.energyLevel || "medium", focusProjects, Day.habitIds);
    }
    readonly property var chosenList: choice === "continue" ? remaining : draft
    // Too short for a work block and no habit that fits: nothing to start.
    readonly property bool nothingFits: choice === "new" && !loading && draft.length === 0
    readonly property real shortestWork: Math.min(Day.settings.minWorkMinutes || 15, Day.blockMinutesFor(Day.plan.energyLevel || "medium"))
    readonly property real remainingMinutes: plannedMinutes(remaining)

    signal started
    signal adjust(int minutes)

    width: parent ? parent.width : 472
    spacing: 16

    function plannedMinutes(blocks: list<block>): real {
        let sum = 0;
        for (let i = 0; i < blocks.length; ++i)
            sum += blocks[i].plannedMinutes;
        return sum;
    }

    // Blocks and drafts alike say what they are about.
    function isWork(entry): bool {
        return entry.workKind === WorkKind.Project || entry.workKind === WorkKind.Tasks || entry.workKind === WorkKind.Task;
    }

    function start(starter) {
        const done = choice === "continue" ? Day.continueSession(starter) : Day.startSession(minutes, starter);
        if (done)
            started();
    }

    Component.onCompleted: {
        // Qt.callLater is a method; qmllint 6.4 takes it for a property.
        if (loading)
            Qt.callLater(() => planner.focusProjects = Day.suggestFocus()); // qmllint disable type
        primary.forceActiveFocus();
    }

    ChoiceCards {
        objectName: "sessionChoice"
        visible: planner.remaining.length > 0
        width: parent.width
        label: Messages.t("session.title")
        value: planner.choice
        options: [
            {
                "value": "continue",
                "label": Messages.t("session.continue"),
                "hint": Messages.t("session.continueBody", {
                    "count": planner.remaining.length,
                    "length": Formats.sessionLength(planner.remainingMinutes)
                })
            },
            {
                "value": "new",
                "label": Messages.t("session.fresh"),
                "hint": Messages.t("session.freshBody")
            }
        ]
        onChosen: value => planner.choice = value
    }

    Text {
        visible: planner.choice === "new" && planner.remaining.length > 0
        width: parent.width
        text: Messages.t("session.howLong")
        color: Theme.text
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.bodySize
        font.weight: Font.Bold
        wrapMode: Text.Wrap
    }

    SessionLengthPicker {
        visible: planner.choice === "new"
        width: parent.width
        minutes: planner.minutes
        onLengthChosen: value => planner.minutes = value
    }

    Rectangle {
        id: previewBox

        // The tallest it has been since the dialog opened: a shorter plan
        // leaves the buttons below where the pointer is.
        property real tallest: 0
        readonly property real needed: preview.implicitHeight + 24

        objectName: "sessionPreview"
        visible: planner.chosenList.length > 0 || planner.nothingFits
        width: parent.width
        height: Math.max(tallest, needed)
        radius: 12
        color: Theme.surface2
        onNeededChanged: {
            if (visible)
                tallest = Math.max(tallest, needed);
        }
        onVisibleChanged: {
            if (visible)
                tallest = Math.max(tallest, needed);
        }

        Column {
            id: preview

            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10

            SessionBar {
                visible: planner.chosenList.length > 0
                width: parent.width
                blocks: planner.chosenList
            }

            Text {
                objectName: "sessionPreviewText"
                width: parent.width
                text: planner.nothingFits ? Messages.t("session.nothingFits", {
                    "minutes": planner.shortestWork
                }) : planner.chosenList.map(block => block.title + " " + Formats.sessionLength(block.plannedMinutes)).join(" · ")
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.smallSize
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    Flow {
        width: parent.width
        spacing: 10

        QmButton {
            id: primary

            objectName: "sessionStart"
            variant: "primary"
            size: "lg"
            iconText: "▶"
            text: planner.choice === "continue" ? Messages.t("session.startContinue") : Messages.t("session.start")
            enabled: !(planner.choice === "new" && (planner.loading || planner.nothingFits))
            onClicked: planner.start(false)
        }

        StarterButton {
            objectName: "sessionStarter"
            visible: planner.chosenList.length > 0 && planner.isWork(planner.chosenList[0])
            onClicked: planner.start(true)
        }

        QmButton {
            objectName: "sessionAdjust"
            visible: planner.choice === "new"
            variant: "ghost"
            size: "lg"
            iconText: "🎚️"
            text: Messages.t("session.adjust")
            onClicked: {
                Day.closeSessionPrompt();
                planner.adjust(planner.minutes);
            }
        }
    }
}
