import QtQuick
import QtQuick.Layouts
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

    RowLayout {
        width: parent.width
        spacing: 12

        Column {
            // From the section's width, not the layout's: a layout that first ran
            // at width 0 would otherwise keep the title at zero size.
            readonly property real textWidth: Math.max(0, section.width - (actionRow.width > 0 ? actionRow.width + 12 : 0))

            Layout.fillWidth: true
            spacing: 4

            Text {
                width: parent.textWidth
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
                width: parent.textWidth
                text: section.hint
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.smallSize
                wrapMode: Text.Wrap
            }
        }

        Row {
            id: actionRow

            Layout.alignment: Qt.AlignRight | Qt.AlignTop
            spacing: 8
        }
    }

    Column {
        id: body

        width: parent.width
        spacing: 8
    }
}
