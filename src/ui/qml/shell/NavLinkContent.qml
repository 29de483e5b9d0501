import QtQuick
import Quillmoth

// What a sidebar entry shows: icon, label, and at the right its count, key
// cap or trailing mark; a long key cap goes under the label instead.
Item {
    id: content

    property string iconText: ""
    property string text: ""
    property bool current: false
    property int count: 0
    property string keyCap: ""
    property string trailing: ""
    property bool capBelow: false

    implicitHeight: capBelow ? 44 : 22

    Text {
        id: icon

        y: content.capBelow ? 0 : (parent.height - height) / 2
        width: 22
        horizontalAlignment: Text.AlignHCenter
        text: content.iconText
        font.family: Theme.bodyFamily
        font.pixelSize: 16
    }

    Text {
        id: label

        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: extra.left
        anchors.rightMargin: 6
        y: content.capBelow ? 0 : (parent.height - height) / 2
        text: content.text
        elide: Text.ElideRight
        color: content.current ? Theme.coralStrong : Theme.text
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.bodySize
        font.weight: content.current ? Font.Bold : Font.DemiBold
    }

    Row {
        id: extra

        // Out of the scene while it holds nothing, like everything below that draws nothing.
        visible: content.count > 0 || (content.keyCap !== "" && !content.capBelow) || content.trailing !== ""
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Rectangle {
            objectName: "navCount"
            visible: content.count > 0
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(22, countText.implicitWidth + 12)
            height: 20
            radius: 10
            color: content.current ? Theme.surface : Theme.coralSoft

            Text {
                id: countText

                anchors.centerIn: parent
                text: content.count
                color: Theme.coralStrong
                font.family: Theme.bodyFamily
                font.pixelSize: 12
                font.weight: Font.Bold
            }
        }

        // Few entries have a key, so the caps are made only where one is shown.
        Loader {
            active: content.keyCap !== "" && !content.capBelow
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: keyCapComponent
            onLoaded: item.text = Qt.binding(() => content.keyCap)
        }

        Text {
            visible: content.trailing !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: content.trailing
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: 12
        }
    }

    Loader {
        active: content.capBelow
        visible: active
        x: label.x
        y: 22
        sourceComponent: keyCapComponent
        onLoaded: item.text = Qt.binding(() => content.keyCap)
    }

    Component {
        id: keyCapComponent

        KeyCap {
        }
    }
}
