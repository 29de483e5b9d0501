import QtQuick
import Quillmoth

// The small label above a field.
Text {
    color: Theme.textMuted
    font.family: Theme.bodyFamily
    font.pixelSize: Theme.smallSize
    font.weight: Font.DemiBold
    wrapMode: Text.Wrap
}
