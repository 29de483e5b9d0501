import QtQuick
import QtQuick.Layouts
import Quillmoth

// The screen's heading, an optional help link, a muted subtitle and the
// action buttons at the right (they wrap under the title on narrow windows).
Item {
    id: header

    property string title: ""
    property string subtitle: ""
    property string helpTopic: ""
    default property alias actions: actionRow.data

    width: parent ? parent.width : implicitWidth
    implicitHeight: layout.implicitHeight

    GridLayout {
        id: layout

        anchors.left: parent.left
        anchors.right: parent.right
        columns: header.width < 560 ? 1 : 2
        columnSpacing: 16
        rowSpacing: 12

        Column {
            Layout.fillWidth: true
            spacing: 6

            Row {
                spacing: 10
                width: parent.width

                Text {
                    objectName: "pageTitle"
                    width: Math.min(implicitWidth, parent.width - (helpButton.visible ? helpButton.width + 10 : 0))
                    text: header.title
                    color: Theme.text
                    font.family: Theme.displayFamily
                    font.pixelSize: Theme.h1Size
                    font.weight: Font.DemiBold
                    lineHeight: 1.2
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }

                QmButton {
                    id: helpButton

                    objectName: "pageHelp"
                    visible: header.helpTopic !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    variant: "ghost"
                    size: "icon"
                    iconText: "?"
                    text: Messages.t("nav.helpForScreen")
                    onClicked: App.router.navigate("/help?topic=" + encodeURIComponent(header.helpTopic))

                    background: Rectangle {
                        radius: 18
                        color: helpButton.hovered ? Theme.surface2 : "transparent"
                        border.color: Theme.border
                    }
                }
            }

            Text {
                visible: header.subtitle !== ""
                width: parent.width
                text: header.subtitle
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.bodySize
                wrapMode: Text.Wrap
            }
        }

        Flow {
            id: actionRow

            Layout.alignment: layout.columns === 1 ? Qt.AlignLeft : (Qt.AlignRight | Qt.AlignTop)
            Layout.maximumWidth: layout.width
            visible: children.length > 0
            spacing: 8
        }
    }
}
