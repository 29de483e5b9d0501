pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// One quick task to tick off (or, ticked, to undo); the first open one stands out.
Rectangle {
    id: line

    property task task
    property bool first: false
    property bool ticked: false

    width: parent ? parent.width : 0
    height: Math.max(box.height, title.implicitHeight) + (first ? 28 : 16)
    radius: Theme.radiusSmall
    color: ticked ? "transparent" : Theme.surface
    border.width: first ? 2 : (ticked ? 0 : 1)
    border.color: first ? Theme.coral : Theme.border

    TickBox {
        id: box

        objectName: line.ticked ? "quickTaskUndo" : "quickTaskDone"
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        ticked: line.ticked
        text: Messages.t(line.ticked ? "tasks.markUndone" : "tasks.markDone", { "title": line.task.title })
        onClicked: Day.setTaskDone(line.task.id, !line.ticked)
    }

    Text {
        id: title

        anchors.left: box.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        text: line.task.title
        textFormat: Text.PlainText
        color: line.ticked ? Theme.textMuted : Theme.text
        font.family: line.first ? Theme.displayFamily : Theme.bodyFamily
        font.pixelSize: line.first ? 20 : Theme.bodySize
        font.weight: line.first ? Font.DemiBold : Font.Normal
        font.strikeout: line.ticked
        wrapMode: Text.Wrap
    }
}
