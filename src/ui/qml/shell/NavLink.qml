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

    contentItem: NavLinkContent {
        iconText: link.iconText
        text: link.text
        current: link.current
        count: link.count
        keyCap: link.keyCap
        trailing: link.trailing
        capBelow: link.capBelow
    }

    // Only an entry that is highlighted, hovered or focused draws a background; the others
    // keep theirs out of the scene.
    background: Rectangle {
        visible: link.current || link.hovered || link.visualFocus
        radius: 12
        color: link.current ? Theme.coralSoft : (link.hovered ? Theme.surface2 : "transparent")

        FocusRing {
            visible: link.visualFocus
            target: parent
        }
    }
}
