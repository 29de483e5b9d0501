pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// A habit kept that day, with a small badge when only its tiny version was done.
Rectangle {
    id: chip

    required property keptHabit modelData

    objectName: "keptHabit-" + modelData.habitId
    implicitWidth: content.implicitWidth + 24
    implicitHeight: 36
    radius: 18
    color: Theme.tealSoft
    Accessible.role: Accessible.StaticText
    Accessible.name: modelData.name + (modelData.tiny ? ", " + Messages.t("summary.tinyBadge") : "")

    Row {
        id: content

        anchors.centerIn: parent
        spacing: 6

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.modelData.icon + " " + chip.modelData.name
            color: Theme.text
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize
        }

        Rectangle {
            objectName: "tinyBadge"
            visible: chip.modelData.tiny
            anchors.verticalCenter: parent.verticalCenter
            width: badge.implicitWidth + 12
            height: 20
            radius: 10
            color: Theme.surface

            Text {
                id: badge

                anchors.centerIn: parent
                text: Messages.t("summary.tinyBadge")
                color: Theme.tealStrong
                font.family: Theme.bodyFamily
                font.pixelSize: 11
                font.weight: Font.Bold
            }
        }
    }
}
