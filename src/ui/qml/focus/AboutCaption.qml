import QtQuick
import Quillmoth

// A small bold label over one of the running block's texts.
Text {
    width: parent.width
    horizontalAlignment: Text.AlignHCenter
    color: Theme.textMuted
    font.family: Theme.bodyFamily
    font.pixelSize: Theme.smallSize
    font.weight: Font.Bold
    wrapMode: Text.Wrap
}
