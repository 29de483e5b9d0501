pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillmoth

// One card per active habit, with today's buttons.
PageSection {
    id: section

    objectName: "todayHabits"
    visible: Day.habits.length > 0
    title: Messages.t("today.habitsToday")

    GridLayout {
        width: parent.width
        columns: width >= 560 ? 2 : 1
        columnSpacing: 12
        rowSpacing: 12

        Repeater {
            model: Day.habits

            delegate: Rectangle {
                id: habitCard

                required property habit modelData

                objectName: "habitCard"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: content.implicitHeight + 28
                radius: 16
                color: Theme.surface
                border.color: Theme.border

                Column {
                    id: content

                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 10

                    RowLayout {
                        width: parent.width
                        spacing: 8

                        Text {
                            text: habitCard.modelData.icon
                            font.pixelSize: 20
                        }

                        Text {
                            Layout.fillWidth: true
                            text: habitCard.modelData.name
                            color: Theme.text
                            font.family: Theme.bodyFamily
                            font.pixelSize: Theme.bodySize
                            font.weight: Font.Bold
                            elide: Text.ElideRight
                        }

                        Text {
                            visible: habitCard.modelData.type === HabitType.Fixed && habitCard.modelData.fixedTime !== ""
                            text: habitCard.modelData.fixedTime
                            color: Theme.textMuted
                            font.family: Theme.bodyFamily
                            font.pixelSize: Theme.smallSize
                        }
                    }

                    HabitLogButtons {
                        width: parent.width
                        habit: habitCard.modelData
                        compact: true
                    }
                }
            }
        }
    }
}
