import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// One entry of the sidebar: icon, label, an optional count or key cap at the
// right, highlighted while its screen is shown.
Button {
    id: link

    property string iconText: ""
    property bool current: false
    property int count: 0
    property string keyCap: ""
    property bool indented: false
    property string trailing: ""
    property bool isLink: true
    // A long key cap goes under the label instead of squeezing it.
    readonly property bool capBelow: keyCap.length > 4

    implicitHeight: capBelow ? 58 : 38
    leftPadding: indented ? 30 : 12
    rightPadding: 10
    hoverEnabled: true
    Accessible.role: isLink ? Accessible.Link : Accessible.Button
    Accessible.name: text

    contentItem: Item {
        implicitHeight: link.capBelow ? 44 : 22

        Text {
            id: icon

            y: link.capBelow ? 0 : (parent.height - height) / 2
            width: 22
            horizontalAlignment: Text.AlignHCenter
            text: link.iconText
            font.family: Theme.bodyFamily
            font.pixelSize: 16
        }

        Text {
            id: label

            anchors.left: icon.right
            anchors.leftMargin: 10
            anchors.right: extra.left
            anchors.rightMargin: 6
            y: link.capBelow ? 0 : (parent.height - height) / 2
            text: link.text
            elide: Text.ElideRight
            color: link.current ? Theme.coralStrong : Theme.text
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize
            font.weight: link.current ? Font.Bold : Font.DemiBold
        }

        Row {
            id: extra

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            Rectangle {
                objectName: "navCount"
                visible: link.count > 0
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(22, countText.implicitWidth + 12)
                height: 20
                radius: 10
                color: link.current ? Theme.surface : Theme.coralSoft

                Text {
                    id: countText

                    anchors.centerIn: parent
                    text: link.count
                    color: Theme.coralStrong
                    font.family: Theme.bodyFamily
                    font.pixelSize: 12
                    font.weight: Font.Bold
                }
            }

            KeyCap {
                visible: link.keyCap !== "" && !link.capBelow
                anchors.verticalCenter: parent.verticalCenter
                text: link.keyCap
            }

            Text {
                visible: link.trailing !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: link.trailing
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: 12
            }
        }
    }

    KeyCap {
        parent: link.contentItem
        visible: link.capBelow
        x: label.x
        y: 22
        text: link.keyCap
    }

    background: Rectangle {
        radius: 12
        color: link.current ? Theme.coralSoft : (link.hovered ? Theme.surface2 : "transparent")

        FocusRing {
            visible: link.visualFocus
            target: parent
        }
    }
}
