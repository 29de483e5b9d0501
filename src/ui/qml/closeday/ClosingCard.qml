import QtQuick
import Quillmoth

// The end of the ritual: the nodding mascot, a word that the day is done, and the button.
Card {
    id: card

    signal closeClicked

    objectName: "closeDayReady"
    padding: 24

    Column {
        width: parent.width
        spacing: 14

        Mascot {
            anchors.horizontalCenter: parent.horizontalCenter
            pose: "nod"
            size: 80
        }

        Text {
            objectName: "closeDayReadyTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Messages.t("shutdown.readyTitle")
            color: Theme.text
            font.family: Theme.displayFamily
            font.pixelSize: Theme.h2Size
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Messages.t("shutdown.readyBody")
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize
            wrapMode: Text.Wrap
        }

        QmButton {
            objectName: "closeDayClose"
            anchors.horizontalCenter: parent.horizontalCenter
            variant: "primary"
            size: "lg"
            iconText: "🌙"
            text: Messages.t("shutdown.close")
            onClicked: card.closeClicked()
        }
    }
}
