pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Starter habits the user does not have yet, as dashed chips; pressing one
// creates the habit and reports it through `added`.
Column {
    id: suggested

    property int limit: 6
    readonly property list<habitSuggestion> suggestions: {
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

                required property habitSuggestion modelData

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
                    // Adding the habit rebuilds the list and with it this chip.
                    const list = suggested;
                    const habit = Day.addSuggestedHabit(modelData.id);
                    if (habit.id !== "")
                        list.added(habit);
                }

                // Painted into an image, so the page's clipping holds under every renderer.
                background: Canvas {
                    readonly property color stroke: chip.hovered ? Theme.textMuted : Theme.border
                    readonly property color fill: chip.hovered ? Theme.surface2 : "transparent"

                    onStrokeChanged: requestPaint()
                    onFillChanged: requestPaint()
                    onWidthChanged: requestPaint()
                    onHeightChanged: requestPaint()
                    onPaint: {
                        const ctx = getContext("2d");
                        ctx.reset();
                        const r = (height - 2) / 2;
                        ctx.beginPath();
                        ctx.moveTo(1 + r, 1);
                        ctx.lineTo(width - 1 - r, 1);
                        ctx.arc(width - 1 - r, height / 2, r, -Math.PI / 2, Math.PI / 2, false);
                        ctx.lineTo(1 + r, height - 1);
                        ctx.arc(1 + r, height / 2, r, Math.PI / 2, 3 * Math.PI / 2, false);
                        ctx.closePath();
                        ctx.fillStyle = fill;
                        ctx.fill();
                        ctx.setLineDash([3, 3]);
                        ctx.lineWidth = 1.5;
                        ctx.strokeStyle = stroke;
                        ctx.stroke();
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
