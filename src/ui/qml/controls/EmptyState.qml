import QtQuick
import QtQuick.Shapes
import Quillmoth

// A dashed, rounded box: a bold title, an optional muted body, an optional action.
Item {
    id: empty

    property string title: ""
    property string body: ""
    default property alias action: actionSlot.data

    width: parent ? parent.width : 320
    implicitHeight: column.implicitHeight + 48

    Shape {
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            strokeColor: Theme.border
            strokeWidth: 2
            strokeStyle: ShapePath.DashLine
            dashPattern: [3, 3]
            fillColor: "transparent"
            PathSvg {
                path: {
                    const w = empty.width - 2, h = empty.height - 2, r = 16;
                    return `M${1 + r} 1 H${1 + w - r} A${r} ${r} 0 0 1 ${1 + w} ${1 + r} V${1 + h - r} A${r} ${r} 0 0 1 ${1 + w - r} ${1 + h} H${1 + r} A${r} ${r} 0 0 1 1 ${1 + h - r} V${1 + r} A${r} ${r} 0 0 1 ${1 + r} 1 Z`;
                }
            }
        }
    }

    Column {
        id: column

        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 8

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: empty.title
            color: Theme.text
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize + 1
            font.weight: Font.Bold
            wrapMode: Text.Wrap
        }

        Text {
            visible: empty.body !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: empty.body
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize
            wrapMode: Text.Wrap
        }

        Item {
            width: parent.width
            height: actionSlot.childrenRect.height + (actionSlot.children.length > 0 ? 8 : 0)
            visible: actionSlot.children.length > 0

            Row {
                id: actionSlot

                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
            }
        }
    }
}
