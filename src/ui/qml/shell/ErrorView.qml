import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

Rectangle {
    id: view

    property string errorText: ""
    // The database file, so the user can find it; empty shows nothing.
    property string dataPath: ""

    signal reloadRequested

    objectName: "errorView"
    color: Theme.bg
    Accessible.role: Accessible.AlertMessage
    Accessible.name: Messages.t("app.errorTitle")

    Column {
        id: column

        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        spacing: 14

        Mascot {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 80
            pose: "shrug"
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Messages.t("app.errorTitle")
            color: Theme.text
            font.family: Theme.displayFamily
            font.pixelSize: 24
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Messages.t("app.errorBody")
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize
        }

        Rectangle {
            width: parent.width
            height: Math.min(detail.implicitHeight + 20, 160)
            radius: 8
            color: Theme.surface2
            border.color: Theme.border

            ScrollView {
                anchors.fill: parent
                anchors.margins: 10
                clip: true

                TextArea {
                    id: detail

                    objectName: "errorDetail"
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    text: view.errorText.trim()
                    color: Theme.textMuted
                    font.family: "monospace"
                    font.pixelSize: 12
                    padding: 0
                    background: null
                }
            }
        }

        TextEdit {
            objectName: "errorDataPath"
            width: parent.width
            visible: view.dataPath !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: TextEdit.WrapAnywhere
            readOnly: true
            selectByMouse: true
            text: view.dataPath
            color: Theme.textMuted
            font.family: "monospace"
            font.pixelSize: 12
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Button {
            id: reloadButton

            objectName: "reloadButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Messages.t("app.reload")
            Accessible.name: text
            palette.buttonText: Theme.textOnCoral
            onClicked: view.reloadRequested()

            contentItem: Text {
                objectName: "reloadLabel"
                text: reloadButton.text
                color: Theme.textOnCoral
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            background: Rectangle {
                implicitWidth: 120
                implicitHeight: 40
                radius: 16
                color: reloadButton.down ? Qt.darker(Theme.coralStrong, 1.1) : Theme.coralStrong
                border.width: reloadButton.activeFocus ? 2 : 0
                border.color: Theme.focus
            }
        }
    }
}
