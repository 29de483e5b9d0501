import QtQuick
import Quillmoth

// A countdown such as "24:59" or "+0:05" in large digits that keep their
// places as they change: every digit gets the width of the widest.
DigitStrip {
    pixelSize: 48
    family: Theme.displayFamily
    weight: Font.DemiBold
    colour: Theme.text
    Accessible.ignored: true
}
