pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Every habit as a card with today's buttons, its nudge and the month's dots; active
// habits first, paused ones after. N or the header button opens the editor for a new one.
PageFrame {
    id: screen

    property string titleKey: ""
    property var params: ({})
    property var query: ({})

    objectName: "screen"

    function newHabit() {
        App.router.navigate("/habits/new");
    }

    ScreenKey {
        window: screen.Window.window
        key: "n"
        enabled: screen.visible
        onActivated: screen.newHabit()
    }

    PageHeader {
        title: Messages.t("habits.title")
        subtitle: Messages.t("habits.subtitle")
        helpTopic: "habits"

        QmButton {
            objectName: "habitsNew"
            variant: "primary"
            iconText: "+"
            text: Messages.t("habits.new")
            Accessible.description: "N"
            onClicked: screen.newHabit()
        }
    }

    EmptyState {
        objectName: "habitsEmpty"
        visible: Habits.cards.length === 0
        title: Messages.t("habits.empty")
        body: Messages.t("habits.emptyBody")

        QmButton {
            objectName: "habitsEmptyNew"
            variant: "primary"
            iconText: "+"
            text: Messages.t("habits.new")
            onClicked: screen.newHabit()
        }
    }

    Column {
        objectName: "habitsList"
        visible: Habits.cards.length > 0
        width: parent.width
        spacing: 16

        Repeater {
            model: Habits.cards

            delegate: HabitCard {
                id: shownCard

                required property habitCard modelData

                width: parent ? parent.width : 0
                card: shownCard.modelData
            }
        }
    }

    SuggestedHabits {
        limit: 0
    }
}
