pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// A countdown such as "24:59" or "+0:05" in large digits that keep their
// places as they change: every digit gets the width of the widest one.
Item {
    id: digits

    property string text: ""
    property real pixelSize: 48
    property color colour: Theme.text
    // Follows the text's length alone, so the row below is rebuilt only when that changes.
    readonly property int places: text.length
    readonly property real digitWidth: {
        let widest = 0;
        for (let digit = 0; digit <= 9; ++digit)
            widest = Math.max(widest, metrics.advanceWidth(String(digit)));
        return widest;
    }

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

        // One glyph per place, kept while the text keeps its length, so a tick
        // changes a few texts instead of building the row again.
        Repeater {
            model: digits.places

            delegate: Text {
                id: glyph

                required property int index

                width: glyph.text >= "0" && glyph.text <= "9" ? digits.digitWidth : implicitWidth
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: digits.text.charAt(glyph.index)
                color: digits.colour
                font: metrics.font
            }
        }
    }
}
