import QtQuick
import Quillmoth

// A second-level heading with an optional hint and actions, then the content.
Column {
    id: section

    property string title: ""
    property string hint: ""
    property alias actions: actionRow.data
    default property alias content: body.data

    width: parent ? parent.width : implicitWidth
    spacing: 12

    // Anchored rather than a layout: a layout built while the screen is still hidden can keep
    // a zero height once it shows.
    Item {
        width: parent.width
        height: Math.max(heading.implicitHeight, actionRow.implicitHeight)

        Column {
            id: heading

            anchors.left: parent.left
            anchors.right: actionRow.left
            anchors.rightMargin: actionRow.width > 0 ? 12 : 0
            spacing: 4

            Text {
                width: parent.width
                text: section.title
                color: Theme.text
                font.family: Theme.displayFamily
                font.pixelSize: Theme.h2Size
                font.weight: Font.DemiBold
                lineHeight: 1.2
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Text {
                visible: section.hint !== ""
                width: parent.width
                text: section.hint
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.smallSize
                wrapMode: Text.Wrap
            }
        }

        Row {
            id: actionRow

            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 8
        }
    }

    Column {
        id: body

        width: parent.width
        spacing: 8
    }
}
