pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The weekday names from Monday, then the month's weeks of day squares.
Column {
    id: grid

    required property MonthReport report
    property bool wide: true
    readonly property real gap: wide ? 8 : 4
    readonly property real cellWidth: (width - 6 * gap) / 7

    spacing: grid.gap
    Accessible.role: Accessible.Table
    Accessible.name: grid.report.title

    Row {
        spacing: grid.gap

        Repeater {
            model: grid.report.weekdays

            Text {
                required property string modelData

                width: grid.cellWidth
                horizontalAlignment: Text.AlignHCenter
                text: modelData
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.smallSize
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Accessible.role: Accessible.ColumnHeader
            }
        }
    }

    Grid {
        columns: 7
        spacing: grid.gap

        Repeater {
            model: grid.report.cells

            DaySquare {
                width: grid.cellWidth
                height: grid.wide ? grid.cellWidth * 3 / 4 : grid.cellWidth
            }
        }
    }
}
