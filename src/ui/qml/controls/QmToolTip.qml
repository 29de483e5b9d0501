import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// The one tooltip of the program: themed, never wider than a short paragraph,
// and a long text (a task's whole title) cut after three lines.
ToolTip {
    id: tip

    readonly property real maxWidth: 320

    delay: 500
    margins: 8
    padding: 8
    leftPadding: 10
    rightPadding: 10
    width: Math.min(implicitWidth, maxWidth, parent && parent.Window.window ? parent.Window.window.width - 2 * margins : maxWidth)

    contentItem: Text {
        objectName: "toolTipText"
        text: tip.text
        color: Theme.surface
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.smallSize
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
    }

    background: Rectangle {
        objectName: "toolTipBox"
        radius: 8
        color: Theme.text
    }
}
