import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// Navigation beside the screen area.
Item {
    id: shell

    signal drawingFailed(string message)

    readonly property var navItems: [
        { "path": "/", "key": "today" },
        { "path": "/plan", "key": "plan" },
        { "path": "/projects", "key": "projects" },
        { "path": "/tasks", "key": "tasks" },
        { "path": "/habits", "key": "habits" },
        { "path": "/calendar", "key": "calendar" },
        { "path": "/parking", "key": "parking" },
        { "path": "/summary", "key": "summary" },
        { "path": "/settings", "key": "settings" }
    ]

    objectName: "appShell"

    Rectangle {
        id: sidebar

        width: 220
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        color: Theme.surface
        border.color: Theme.border
        Accessible.role: Accessible.Pane
        Accessible.name: Messages.t("nav.main")

        Column {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 4

            Text {
                text: Messages.t("app.name")
                color: Theme.coralStrong
                font.pixelSize: 22
                font.weight: Font.DemiBold
                bottomPadding: 12
            }

            Repeater {
                model: shell.navItems

                delegate: ItemDelegate {
                    required property var modelData
                    readonly property bool current: modelData.path === "/" ? App.router.path === "/" : App.router.path.startsWith(modelData.path)

                    objectName: "nav-" + modelData.key
                    width: parent.width
                    text: Messages.t("nav." + modelData.key)
                    Accessible.name: text
                    onClicked: App.router.navigate(modelData.path)

                    contentItem: Text {
                        text: parent.text
                        color: Theme.text
                        font.pixelSize: Theme.bodySize
                        font.weight: parent.current ? Font.Bold : Font.Normal
                        verticalAlignment: Text.AlignVCenter
                    }

                    background: Rectangle {
                        radius: 10
                        color: parent.current ? Theme.coralSoft : (parent.hovered ? Theme.surface2 : "transparent")
                    }
                }
            }
        }
    }

    ScreenHost {
        anchors.left: sidebar.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        onDrawingFailed: message => shell.drawingFailed(message)
    }
}
