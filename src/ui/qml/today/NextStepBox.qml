pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// "Where you left off": a box edged in the block's colour around the breadcrumb.
Rectangle {
    id: box

    property var colour: "--qm-coral"
    property string caption: ""
    property alias text: body.text

    objectName: "nextStepBox"
    width: parent ? parent.width : 300
    height: column.implicitHeight + 24
    radius: 12
    color: Theme.surface2
    border.width: 2
    border.color: Theme.resolve(colour)

    Column {
        id: column

        x: 14
        y: 12
        width: parent.width - 28
        spacing: 4

        Text {
            width: parent.width
            text: box.caption
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.smallSize
            font.weight: Font.Bold
            wrapMode: Text.Wrap
        }

        Text {
            id: body

            objectName: "nextStepText"
            width: parent.width
            color: Theme.text
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
    }
}
