pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillmoth

// Step 2: up to three library habits for the breaks; none at all is fine too.
Column {
    id: habits

    property var chosen: []
    signal toggled(string key)
    // The first toggle answers it.
    signal focusRequested

    objectName: "onboardingHabits"
    spacing: 24

    function focusFirst() {
        habits.focusRequested();
    }

    TourHeading {
        width: habits.width
        title: Messages.t("onboarding.habitsTitle")
        body: Messages.t("onboarding.habitsBody")
    }

    GridLayout {
        id: grid

        width: habits.width
        columns: 2
        columnSpacing: 12
        rowSpacing: 12

        Repeater {
            model: Tour.habits

            delegate: TourHabitToggle {
                id: toggle

                required property var modelData
                required property int index
                readonly property bool isChosen: habits.chosen.indexOf(modelData.key) >= 0

                objectName: "onboardingHabit-" + modelData.key
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: (grid.width - grid.columnSpacing) / 2
                emoji: modelData.icon
                text: modelData.name
                tiny: modelData.tiny
                chosen: isChosen
                enabled: isChosen || habits.chosen.length < 3
                onClicked: habits.toggled(toggle.modelData.key)

                Connections {
                    target: habits

                    function onFocusRequested() {
                        if (toggle.index === 0)
                            toggle.forceActiveFocus();
                    }
                }
            }
        }
    }
}
