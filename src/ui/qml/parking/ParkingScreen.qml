pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Stray thoughts land here so they stop circling; sort them between blocks.
PageFrame {
    id: screen

    property string titleKey: ""
    property var params: ({})
    property var query: ({})

    objectName: "screen"

    PageHeader {
        title: Messages.t("parking.title")
        subtitle: Messages.t("parking.subtitle")
        helpTopic: "parking"
    }

    Column {
        width: parent.width
        spacing: 6

        QmTextField {
            id: input

            objectName: "parkingInput"
            width: parent.width
            placeholderText: Messages.t("parking.placeholder")
            Accessible.name: Messages.t("parking.inputLabel")
            onAccepted: {
                // The store trims the text and ignores a blank one.
                if (Day.capture(text))
                    text = "";
            }
        }

        Text {
            objectName: "parkingCaptureHint"
            width: parent.width
            text: Messages.t("parking.captureHint", { "keys": StoreBridge.hotkeyCapture })
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.smallSize
            wrapMode: Text.Wrap
        }
    }

    EmptyState {
        objectName: "parkingEmpty"
        visible: Day.parkingOpen === 0
        title: Messages.t("parking.empty")
        body: Messages.t("parking.emptyBody")
    }

    ParkingList {
        visible: Day.parkingOpen > 0
        width: parent.width
    }
}
