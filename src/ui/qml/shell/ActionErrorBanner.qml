import QtQuick
import Quillmoth

// Says plainly when something could not be saved; nothing on screen changed.
Rectangle {
    id: banner

    objectName: "actionError"
    visible: Day.errorText !== ""
    z: 200
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 24
    width: Math.min(parent.width - 32, row.implicitWidth + 32)
    height: row.implicitHeight + 20
    radius: 14
    color: Theme.surface
    border.color: Theme.coralStrong
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message.text

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 12

        Text {
            id: message

            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, banner.parent.width - 140)
            text: Day.errorText
            color: Theme.text
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize
            wrapMode: Text.Wrap
        }

        QmButton {
            anchors.verticalCenter: parent.verticalCenter
            variant: "ghost"
            size: "icon"
            iconText: "✕"
            text: Messages.t("common.done")
            onClicked: Day.clearError()
        }
    }

    Timer {
        running: banner.visible
        interval: 8000
        onTriggered: Day.clearError()
    }
}
