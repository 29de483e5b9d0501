pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The evening ritual: sort what is still parked, pick the project tomorrow starts with and
// its first small step, then close the day.
PageFrame {
    id: screen

    property string titleKey: ""
    property var params: ({})
    property var query: ({})
    // The day this screen closes, fixed when it opens: left open past midnight, it closes nothing.
    property string day: ""
    property string chosenId: ""
    // One close per opening, however fast the keys repeat.
    property bool closed: false

    objectName: "closeDayScreen"

    function choose(id: string) {
        screen.chosenId = id;
        tomorrow.stepText = id !== "" ? Day.activeProjectById(id).nextStep : "";
    }

    function closeDay() {
        if (screen.closed)
            return;
        const chosen = Day.activeProjectById(screen.chosenId).id;
        if (CloseDay.close(screen.day, chosen, chosen !== "" ? tomorrow.stepText : "") === CloseDay.Failed)
            return;
        screen.closed = true;
        App.router.navigate("/");
    }

    Component.onCompleted: {
        screen.day = Day.today;
        if (Day.activeProjects.length > 0)
            screen.choose(CloseDay.initialProject());
    }

    PageHeader {
        title: Messages.t("shutdown.title")
        subtitle: Messages.t("shutdown.subtitle")
        helpTopic: "closeDay"
    }

    PageSection {
        objectName: "closeDayThoughts"
        title: Messages.t("shutdown.thoughtsTitle")
        hint: Day.parkingOpen > 0 ? Messages.t("shutdown.thoughtsHint") : ""

        Card {
            objectName: "closeDayThoughtsCard"
            visible: Day.parkingOpen > 0
            width: parent.width
            padding: 16

            ParkingList {
                width: parent.width
                compact: true
            }
        }

        Text {
            objectName: "closeDayNoThoughts"
            visible: Day.parkingOpen === 0
            width: parent.width
            text: Messages.t("shutdown.noThoughts")
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize
            wrapMode: Text.Wrap
        }
    }

    PageSection {
        title: Messages.t("shutdown.tomorrowTitle")
        hint: Messages.t("shutdown.tomorrowHint")

        Text {
            objectName: "closeDayNoProjects"
            visible: Day.activeProjects.length === 0
            width: parent.width
            text: Messages.t("plan.noProjects")
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize
            wrapMode: Text.Wrap
        }

        TomorrowCard {
            id: tomorrow

            visible: Day.activeProjects.length > 0
            width: parent.width
            chosenId: screen.chosenId
            onChosen: id => screen.choose(id)
            onSubmitted: screen.closeDay()
        }
    }

    ClosingCard {
        width: parent.width
        onCloseClicked: screen.closeDay()
    }

    QmButton {
        objectName: "closeDaySeeWins"
        variant: "ghost"
        text: Messages.t("today.seeWins") + "  →"
        Accessible.name: Messages.t("today.seeWins")
        onClicked: App.router.navigate("/summary")
    }
}
