pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import Quillmoth

// One day of the month, filled by its focus level with its habit and task marks.
// Days after today are plain dashed squares that lead nowhere; blank cells show nothing.
AbstractButton {
    id: square

    required property calendarDay modelData

    readonly property bool blank: modelData.date === ""
    readonly property bool link: !blank && !modelData.future
    readonly property color borderColour: modelData.isToday ? Theme.coral : (square.hovered && square.link ? Theme.coralStrong : Theme.border)

    objectName: blank ? "calendarBlank" : "calendarDay-" + modelData.date
    enabled: square.link
    hoverEnabled: square.link
    focusPolicy: square.link ? Qt.StrongFocus : Qt.NoFocus
    // Narrow windows leave a square about 40 pixels wide: the marks get every pixel.
    readonly property bool compact: width < 56

    padding: compact ? 2 : 4
    Accessible.ignored: square.blank
    Accessible.role: square.link ? Accessible.Link : Accessible.StaticText
    Accessible.name: modelData.label
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: App.router.navigate("/summary/" + square.modelData.date)

    background: Item {
        visible: !square.blank

        Rectangle {
            objectName: "dayFill"
            anchors.fill: parent
            radius: 10
            color: square.link && square.modelData.coverage > 0 ? Qt.rgba(Theme.coral.r, Theme.coral.g, Theme.coral.b, square.modelData.coverage) : "transparent"
            border.width: square.modelData.future ? 0 : (square.modelData.isToday || square.visualFocus ? 2 : 1)
            border.color: square.visualFocus ? Theme.focus : square.borderColour
        }

        Shape {
            objectName: "dayDashed"
            visible: square.modelData.future
            anchors.fill: parent
            antialiasing: true

            ShapePath {
                strokeColor: square.modelData.isToday ? Theme.coral : Theme.border
                strokeWidth: 1
                strokeStyle: ShapePath.DashLine
                dashPattern: [3, 3]
                fillColor: "transparent"
                PathSvg {
                    path: {
                        const w = square.width - 1, h = square.height - 1, r = 10;
                        return `M${0.5 + r} 0.5 H${w - r} A${r} ${r} 0 0 1 ${w} ${0.5 + r} V${h - r} A${r} ${r} 0 0 1 ${w - r} ${h} H${0.5 + r} A${r} ${r} 0 0 1 0.5 ${h - r} V${0.5 + r} A${r} ${r} 0 0 1 ${0.5 + r} 0.5 Z`;
                    }
                }
            }
        }
    }

    contentItem: Column {
        visible: !square.blank
        spacing: 2

        Text {
            objectName: "dayNumber"
            width: parent.width
            text: square.modelData.dayNumber
            color: square.modelData.level >= 3 || square.modelData.isToday ? Theme.text : Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.smallSize
            font.weight: Font.Bold
        }

        Row {
            width: parent.width
            spacing: square.compact ? 1 : 4
            clip: true

            Text {
                objectName: "dayHabits"
                visible: !square.modelData.future && square.modelData.habitsKept > 0
                text: "🌱" + square.modelData.habitsKept
                color: Theme.tealStrong
                font.family: Theme.bodyFamily
                font.pixelSize: square.compact ? 9 : 11
            }

            Text {
                objectName: "dayTasks"
                visible: !square.modelData.future && square.modelData.tasksDone > 0
                text: "✓" + square.modelData.tasksDone
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: square.compact ? 9 : 11
            }
        }
    }
}
