import QtQuick
import Quillmoth

// Letters of the wordmark at its size, in the display font.
Text {
    property int size: 28

    color: Theme.coralStrong
    font.family: Theme.displayFamily
    font.pixelSize: size
    font.weight: Font.DemiBold
    font.letterSpacing: -0.02 * size
    Accessible.ignored: true
}
