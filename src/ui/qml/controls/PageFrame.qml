import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// A screen's column: centred, at most 48rem wide (64rem when `wide`), evenly
// spaced children, scrolling when taller than the window.
ScrollView {
    id: frame

    default property alias content: column.data
    property bool wide: false

    spacing: 24
    contentWidth: availableWidth
    clip: true
    // Its hover shows nothing; the screen would otherwise get a hover event every frame
    // the pointer rests on it.
    hoverEnabled: false
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
    ScrollBar.vertical: ScrollBar {
        parent: frame
        x: frame.width - width
        height: frame.height
        policy: ScrollBar.AsNeeded
        visible: size < 1
        width: 6
        contentItem: Rectangle {
            implicitWidth: 6
            radius: 3
            color: Theme.border
        }
    }

    Item {
        width: frame.availableWidth
        implicitHeight: column.implicitHeight + 2 * column.y

        Column {
            id: column

            readonly property real maxWidth: frame.wide ? 1024 : 768

            y: frame.width < Theme.wideBreakpoint ? 20 : 32
            x: (parent.width - width) / 2
            width: Math.min(parent.width - (frame.width < Theme.wideBreakpoint ? 32 : 64), maxWidth)
            spacing: frame.spacing
        }
    }
}
