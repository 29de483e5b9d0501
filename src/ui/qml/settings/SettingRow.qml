import QtQuick
import Quillmoth

// One setting: its label (and muted hint) on the left, the control on the right.
// A wide control, or a control that would leave the label too little room,
// goes under the label instead.
Item {
    id: row

    property string label: ""
    property string hint: ""
    property bool wideControl: false
    default property alias control: slot.data

    readonly property bool stacked: wideControl || width - controlWidth - 16 < 180
    readonly property real controlWidth: slot.childrenRect.width

    width: parent ? parent.width : implicitWidth
    implicitHeight: stacked ? words.implicitHeight + 10 + slot.childrenRect.height : Math.max(words.implicitHeight, slot.childrenRect.height)

    Column {
        id: words

        anchors.left: parent.left
        anchors.right: row.stacked ? parent.right : slot.left
        anchors.rightMargin: row.stacked ? 0 : 16
        anchors.top: row.stacked ? parent.top : undefined
        anchors.verticalCenter: row.stacked ? undefined : parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: row.label
            color: Theme.text
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }

        Text {
            visible: row.hint !== ""
            width: parent.width
            text: row.hint
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.smallSize
            wrapMode: Text.Wrap
        }
    }

    Item {
        id: slot

        x: row.stacked ? 0 : row.width - width
        y: row.stacked ? words.implicitHeight + 10 : (row.height - height) / 2
        width: row.stacked && row.wideControl ? row.width : childrenRect.width
        height: childrenRect.height
    }
}
