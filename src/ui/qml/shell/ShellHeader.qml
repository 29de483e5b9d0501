import QtQuick
import Quillmoth

// The narrow window's header: the app tile, the running block, help and capture.
Rectangle {
    objectName: "narrowHeader"
    color: Theme.surface

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.border
    }

    AppIconTile {
        id: headerTile

        x: 16
        anchors.verticalCenter: parent.verticalCenter
        size: 30
    }

    ActiveBlockChip {
        compact: true
        anchors.left: headerTile.right
        anchors.leftMargin: 10
        anchors.right: headerButtons.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
    }

    Row {
        id: headerButtons

        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        QmButton {
            objectName: "headerHelp"
            variant: "ghost"
            size: "icon"
            iconText: "🛟"
            text: Messages.t("nav.help")
            Accessible.role: Accessible.Link
            onClicked: App.router.navigate("/help")
        }

        QmButton {
            objectName: "headerCapture"
            variant: "ghost"
            size: "icon"
            iconText: "💬"
            text: Messages.t("nav.capture")
            onClicked: StoreBridge.showCapture()
        }
    }
}
