import QtQuick
import Quillmoth

// A countdown such as "24:59" or "+0:05" in large digits that keep their
// places as they change: every digit gets the width of the widest one.
Item {
    id: digits

    property string text: ""
    property real pixelSize: 48
    property color colour: Theme.text
    readonly property real digitWidth: Math.max(...["0", "1", "2", "3", "4", "5", "6", "7", "8", "9"].map(d => metrics.advanceWidth(d)))

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    Accessible.ignored: true

    FontMetrics {
        id: metrics

        font.family: Theme.displayFamily
        font.pixelSize: digits.pixelSize
        font.weight: Font.DemiBold
    }

    Row {
        id: row

        Repeater {
            model: digits.text.split("")

            delegate: Text {
                id: glyph

                required property string modelData

                width: /[0-9]/.test(glyph.modelData) ? digits.digitWidth : implicitWidth
                horizontalAlignment: Text.AlignHCenter
                text: glyph.modelData
                color: digits.colour
                font: metrics.font
            }
        }
    }
}
