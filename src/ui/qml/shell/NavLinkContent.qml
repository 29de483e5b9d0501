import QtQuick
import Quillmoth

// What a sidebar entry shows: its label, with the icon at its left and at the right its
// count, key cap or trailing mark; a long key cap goes under the label instead. The label is
// the root and the rest hang off it, so a plain entry adds two items to the scene, which the
// software renderer walks at every frame.
Text {
    id: content

    property string iconText: ""
    property bool current: false
    property int count: 0
    property string keyCap: ""
    property string trailing: ""
    property bool capBelow: false
    readonly property bool hasExtra: count > 0 || (keyCap !== "" && !capBelow) || trailing !== ""

    leftPadding: 32
    rightPadding: hasExtra ? extra.width + 6 : 0
    verticalAlignment: capBelow ? Text.AlignTop : Text.AlignVCenter
    elide: Text.ElideRight
    color: current ? Theme.coralStrong : Theme.text
    font.family: Theme.bodyFamily
    font.pixelSize: Theme.bodySize
    font.weight: current ? Font.Bold : Font.DemiBold

    Text {
        y: content.capBelow ? 0 : (parent.height - height) / 2
        width: 22
        horizontalAlignment: Text.AlignHCenter
        text: content.iconText
        font.family: Theme.bodyFamily
        font.pixelSize: 16
    }

    Row {
        id: extra

        visible: content.hasExtra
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
        x: content.leftPadding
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
