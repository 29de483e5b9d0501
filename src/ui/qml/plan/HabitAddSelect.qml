pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// "+ Habit": a drop-down drawn as a button that adds one of the active
// habits. It reports the habit's id and goes back to its first entry.
ComboBox {
    id: select

    // "sm" or "md", like the buttons beside it.
    property string size: "md"

    signal habitChosen(string habitId)

    readonly property string prompt: "+ " + Messages.t("plan.addHabitShort")
    readonly property var entries: habitEntries(Day.habits)

    objectName: "habitAddSelect"
    visible: Day.habits.length > 0
    model: entries
    textRole: "label"
    valueRole: "value"
    currentIndex: 0
    displayText: prompt

    function habitEntries(habits: list<habit>): var {
        const entries = [{ "value": "", "label": prompt }];
        for (let i = 0; i < habits.length; ++i) {
            const habit = habits[i];
            entries.push({ "value": habit.id, "label": (habit.icon ? habit.icon + " " : "") + habit.name });
        }
        return entries;
    }
    implicitHeight: size === "sm" ? 32 : 40
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    leftPadding: size === "sm" ? 12 : 16
    rightPadding: leftPadding + 14
    font.family: Theme.bodyFamily
    font.pixelSize: size === "sm" ? Theme.smallSize : Theme.bodySize
    font.weight: Font.DemiBold
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.ComboBox
    Accessible.name: Messages.t("plan.addHabit")
    onActivated: index => {
        const chosen = entries[index].value;
        currentIndex = 0;
        if (chosen !== "")
            habitChosen(chosen);
    }

    contentItem: Text {
        text: select.displayText
        color: Theme.text
        font: select.font
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    indicator: Text {
        x: select.width - width - 10
        anchors.verticalCenter: parent.verticalCenter
        text: "▾"
        color: Theme.textMuted
        font.pixelSize: 12
    }

    background: Rectangle {
        radius: 12
        color: select.hovered || select.pressed ? Theme.surface2 : Theme.surface
        border.width: 1
        border.color: Theme.border

        FocusRing {
            visible: select.visualFocus
            target: parent
        }
    }

    delegate: ItemDelegate {
        id: option

        required property var modelData
        required property int index

        objectName: "habitOption-" + option.modelData.value
        width: Math.max(select.width, implicitWidth)
        text: option.modelData.label
        enabled: option.index > 0
        highlighted: select.highlightedIndex === option.index
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.bodySize
        contentItem: Text {
            text: option.text
            color: option.enabled ? Theme.text : Theme.textMuted
            font: option.font
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: option.highlighted ? Theme.surface2 : Theme.surface
        }
    }

    popup.width: Math.max(select.width, 220)
    popup.background: Rectangle {
        radius: 10
        color: Theme.surface
        border.color: Theme.border
    }
}
