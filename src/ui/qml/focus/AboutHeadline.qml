import QtQuick
import Quillmoth

// The running block's main text, large and centred.
Text {
    width: parent.width
    horizontalAlignment: Text.AlignHCenter
    color: Theme.text
    font.family: Theme.displayFamily
    font.pixelSize: 24
    font.weight: Font.DemiBold
    lineHeight: 1.2
    wrapMode: Text.Wrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
