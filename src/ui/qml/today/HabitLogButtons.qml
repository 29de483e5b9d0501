pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillmoth

// Today's result for a habit: the buttons to log it, or what was logged with Undo.
// Only the half that shows is made.
Item {
    id: buttons

    property habit habit
    property bool compact: false

    readonly property int logged: habit.todayLog
    property Item shownHalf: null

    objectName: "habitLogButtons"
    implicitWidth: shownHalf ? shownHalf.implicitWidth : 0
    implicitHeight: shownHalf ? shownHalf.implicitHeight : 0

    Repeater {
        model: buttons.logged !== HabitResult.None ? 1 : 0
        onItemAdded: (index, item) => buttons.shownHalf = item

        delegate: RowLayout {
            spacing: 8

            Text {
                objectName: "habitLogged"
                text: buttons.logged === HabitResult.Skipped ? Messages.t("habits.loggedSkipped") : "✓ " + Messages.t(buttons.logged === HabitResult.Tiny ? "habits.loggedTiny" : "habits.loggedFull")
                color: buttons.logged === HabitResult.Skipped ? Theme.textMuted : Theme.tealStrong
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.smallSize
                font.weight: Font.DemiBold
            }

            QmButton {
                objectName: "habitUndo"
                variant: "ghost"
                size: "icon"
                iconText: "↺"
                text: Messages.t("habits.undo") + ": " + buttons.habit.name
                onClicked: Day.clearHabit(buttons.habit.id)
            }
        }
    }

    Repeater {
        model: buttons.logged === HabitResult.None ? 1 : 0
        onItemAdded: (index, item) => buttons.shownHalf = item

        delegate: Flow {
            width: buttons.width > 0 ? buttons.width : implicitWidth
            spacing: 6
            Accessible.role: Accessible.Grouping
            Accessible.name: buttons.habit.name

            QmButton {
                objectName: "habitDidIt"
                variant: "teal"
                size: "sm"
                text: Messages.t("habits.doneFull")
                onClicked: Day.logHabit(buttons.habit.id, HabitResult.Full)
            }

            QmButton {
                objectName: "habitTiny"
                size: "sm"
                text: Messages.t("habits.doneTiny")
                tooltip: buttons.habit.tinyVersion
                onClicked: Day.logHabit(buttons.habit.id, HabitResult.Tiny)
            }

            QmButton {
                objectName: "habitSkip"
                visible: !buttons.compact
                variant: "ghost"
                size: "sm"
                text: Messages.t("habits.skip")
                onClicked: Day.logHabit(buttons.habit.id, HabitResult.Skipped)
            }
        }
    }
}
