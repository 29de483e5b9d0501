import QtQuick
import Quillmoth

Rectangle {
    objectName: "loadingView"
    color: Theme.bg
    Accessible.role: Accessible.StatusBar
    Accessible.name: Messages.t("app.loading")

    Column {
        anchors.centerIn: parent
        spacing: 12

        Mascot {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 72
            pose: "idle"
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Messages.t("app.loading")
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize
        }
    }
}
