pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The month as a row of small dots, one per day, wrapping: filled for a full day, a ring
// for a tiny one, plain up to today and fainter after it; today's dot is ringed.
Flow {
    id: dots

    property list<monthDay> days
    property string label: ""
    readonly property int dotSize: 10
    readonly property int cell: dots.dotSize + 4

    objectName: "monthDots"
    spacing: 2
    Accessible.role: Accessible.Graphic
    Accessible.name: dots.label

    Repeater {
        model: dots.days

        delegate: Item {
            id: dot

            required property monthDay modelData
            readonly property bool filled: dot.modelData.result === HabitResult.Full
            readonly property bool ring: dot.modelData.result === HabitResult.Tiny
            // Days still to come are drawn fainter than the days so far.
            readonly property real shade: dot.filled || dot.ring || !dot.modelData.future ? 1 : 0.45

            objectName: "monthDot"
            width: dots.cell
            height: dots.cell

            Rectangle {
                objectName: "monthDotToday"
                visible: dot.modelData.today
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.color: Theme.textMuted
                border.width: 1
            }

            Rectangle {
                anchors.centerIn: parent
                width: dots.dotSize
                height: dots.dotSize
                radius: width / 2
                color: dot.filled ? Theme.teal : (dot.ring ? "transparent" : Theme.border)
                border.color: dot.ring ? Theme.teal : "transparent"
                border.width: dot.ring ? 2 : 0
                opacity: dot.shade
            }
        }
    }
}
