import QtQuick
import QtQuick.Shapes
import Quillmoth

// Starter habits the user does not have yet, as dashed chips; pressing one
// creates the habit and reports it through `added`.
Column {
    id: suggested

    property int limit: 6
    readonly property var suggestions: {
        Day.habits; // the list shrinks as habits are added
        return Day.ready ? Day.suggestedHabits(limit) : [];
    }

    signal added(var habit)

    objectName: "suggestedHabits"
    visible: suggestions.length > 0
    width: parent ? parent.width : implicitWidth
    spacing: 8
    Accessible.role: Accessible.Grouping
    Accessible.name: Messages.t("habits.suggested")

    Text {
        text: Messages.t("habits.suggested")
        color: Theme.textMuted
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.smallSize
        font.weight: Font.DemiBold
    }

    Flow {
        width: parent.width
        spacing: 8

        Repeater {
            model: suggested.suggestions

            delegate: QmButton {
                id: chip

                required property var modelData

                objectName: "suggestedHabit-" + modelData.id
                size: "sm"
                variant: "ghost"
                text: modelData.name
                contentItem: Row {
                    spacing: 6

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "+ " + chip.modelData.icon
                        color: Theme.textMuted
                        font.family: Theme.bodyFamily
                        font.pixelSize: Theme.smallSize
                    }

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.name
                        color: Theme.text
                        font.family: Theme.bodyFamily
                        font.pixelSize: Theme.smallSize
                        font.weight: Font.DemiBold
                    }

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Messages.t("common.minutes", {
                            "count": chip.modelData.defaultMinutes
                        })
                        color: Theme.textMuted
                        font.family: Theme.bodyFamily
                        font.pixelSize: Theme.smallSize
                    }
                }
                Accessible.name: Messages.t("habits.addSuggested", {
                    "name": modelData.name
                })
                onClicked: {
                    const habit = Day.addSuggestedHabit(modelData.id);
                    if (habit && habit.id)
                        suggested.added(habit);
                }

                background: Shape {
                    antialiasing: true

                    ShapePath {
                        strokeColor: chip.hovered ? Theme.textMuted : Theme.border
                        strokeWidth: 1.5
                        strokeStyle: ShapePath.DashLine
                        dashPattern: [3, 3]
                        fillColor: chip.hovered ? Theme.surface2 : "transparent"
                        PathSvg {
                            path: {
                                const w = chip.width - 1, h = chip.height - 1, r = h / 2;
                                return `M${0.5 + r} 0.5 H${0.5 + w - r} A${r} ${r} 0 0 1 ${0.5 + w - r} ${0.5 + h} H${0.5 + r} A${r} ${r} 0 0 1 ${0.5 + r} 0.5 Z`;
                            }
                        }
                    }

                    FocusRing {
                        visible: chip.visualFocus
                        target: parent
                    }
                }
            }
        }
    }
}
