pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The session before and while it runs: the planner while there is no plan
// (or the address asks for a new one with new=1), else the session as
// planned, editable block by block.
Item {
    id: screen

    property string titleKey: ""
    property var params: ({})
    property var query: ({})

    // Set while the planner saves, so the new plan does not close it early.
    property bool plannerSaving: false
    readonly property bool plannerOpen: plannerSaving || !Day.hasPlan || String(query["new"]) === "1"

    objectName: "screen"

    // Drops new and minutes from the address, so the edit view shows.
    function closePlanner(destination) {
        plannerSaving = false;
        App.router.replace("/plan");
        if (destination !== "")
            App.router.navigate(destination);
    }

    // One of the two at a time, built afresh each time it shows.
    Repeater {
        model: screen.plannerOpen ? 1 : 0

        delegate: SessionPlanner {
            anchors.fill: parent
            initialMinutes: {
                const minutes = Number(screen.query.minutes);
                return isFinite(minutes) && minutes !== 0 ? Formats.clampSessionMinutes(minutes) : 0;
            }
            onSaving: screen.plannerSaving = true
            // Closing destroys the planner, so not from inside its own signal.
            onFinished: destination => Qt.callLater(screen.closePlanner, destination)
        }
    }

    Repeater {
        model: screen.plannerOpen ? 0 : 1

        delegate: PlanEditView {
            anchors.fill: parent
        }
    }
}
