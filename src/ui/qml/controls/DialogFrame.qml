import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Quillmoth

// A modal dialog: dimmed backdrop, a panel that pops in, the title in
// the display font (hidden when asked), a muted description, then the
// content. Focus stays inside; Escape or a click on the backdrop closes it.
Popup {
    id: dialog

    property string title: ""
    property string description: ""
    property bool hideTitle: false
    property real preferredWidth: 460
    // Centred when it opens, then its top stays put: content that grows or
    // shrinks while the user chooses moves only what lies below it.
    property real pinnedTop: -1
    default property alias content: body.data

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: parent ? (parent.width - width) / 2 : 0
    y: {
        if (!parent)
            return 0;
        const lowest = parent.height - height - 16;
        return Math.max(16, pinnedTop < 0 ? (parent.height - height) / 2 : Math.min(pinnedTop, lowest));
    }
    width: Math.min(parent ? parent.width * 0.92 : preferredWidth, preferredWidth)
    height: Math.min(implicitHeight, parent ? parent.height - 32 : implicitHeight)
    padding: 24

    onOpened: pinnedTop = y
    onClosed: pinnedTop = -1

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.25)
    }

    background: Item {
        SoftShadow {
            anchors.fill: parent
            radius: 24
        }

        Rectangle {
            anchors.fill: parent
            radius: 24
            color: Theme.surface
            border.color: Theme.border
        }
    }

    enter: Transition {
        SequentialAnimation {
            PropertyAction {
                property: "opacity"
                value: Theme.reducedMotion ? 1 : 0
            }
            PropertyAction {
                property: "scale"
                value: Theme.reducedMotion ? 1 : 0.9
            }
            ParallelAnimation {
                NumberAnimation {
                    property: "opacity"
                    to: 1
                    duration: Theme.duration(192)
                    easing.type: Easing.OutCubic
                }
                NumberAnimation {
                    property: "scale"
                    to: 1.03
                    duration: Theme.duration(192)
                    easing.type: Easing.OutCubic
                }
            }
            NumberAnimation {
                property: "scale"
                to: 1
                duration: Theme.duration(128)
                easing.type: Easing.OutCubic
            }
        }
    }

    // The panel sits in the popup's own content item rather than replacing it:
    // ids inside a contentItem would stop Qt from deferring its creation.
    contentHeight: panel.implicitHeight
    contentData: FocusScope {
        id: panel

        objectName: dialog.objectName
        anchors.fill: parent
        focus: true
        implicitHeight: column.implicitHeight
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        Accessible.description: dialog.description !== "" ? dialog.description : dialog.title

        Flickable {
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.implicitHeight
            clip: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height

            Column {
                id: column

                width: parent.width
                spacing: 12

                Text {
                    objectName: "dialogTitle"
                    visible: !dialog.hideTitle
                    width: parent.width
                    text: dialog.title
                    color: Theme.text
                    font.family: Theme.displayFamily
                    font.pixelSize: 22
                    font.weight: Font.DemiBold
                    lineHeight: 1.2
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                }

                Text {
                    visible: dialog.description !== ""
                    width: parent.width
                    text: dialog.description
                    color: Theme.textMuted
                    font.family: Theme.bodyFamily
                    font.pixelSize: Theme.bodySize
                    wrapMode: Text.Wrap
                }

                Item {
                    id: body

                    width: parent.width
                    implicitHeight: childrenRect.height
                    height: implicitHeight
                }
            }
        }
    }
}
