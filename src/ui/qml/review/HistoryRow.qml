pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// One past day: its short date, a bar of its focus time, the minutes and the habits kept.
AbstractButton {
    id: row

    required property historyDay modelData

    readonly property string minutesText: Messages.t("common.minutes", { "count": modelData.focusMinutes })

    objectName: "historyDay-" + modelData.date
    implicitHeight: 44
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Link
    Accessible.name: modelData.label + ", " + row.minutesText + (modelData.habitsKept > 0 ? ", " + Messages.t("summary.habitsKept") + " " + modelData.habitsKept : "")
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: App.router.navigate("/summary/" + row.modelData.date)

    background: Rectangle {
        radius: Theme.radiusSmall
        color: row.hovered ? Theme.surface2 : "transparent"
        border.width: row.visualFocus ? 2 : 0
        border.color: Theme.focus
    }

    Text {
        id: label

        objectName: "historyLabel"
        x: 8
        width: 110
        anchors.verticalCenter: parent.verticalCenter
        text: row.modelData.label
        color: Theme.text
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.bodySize
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }

    Rectangle {
        anchors.left: label.right
        anchors.leftMargin: 12
        anchors.right: minutes.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        height: 10
        radius: 5
        color: Theme.surface2

        Rectangle {
            objectName: "historyBar"
            width: parent.width * row.modelData.share
            height: parent.height
            radius: parent.radius
            color: Theme.coral
        }
    }

    Text {
        id: minutes

        objectName: "historyMinutes"
        anchors.right: habits.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 64
        horizontalAlignment: Text.AlignRight
        text: row.minutesText
        color: Theme.textMuted
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.smallSize
    }

    Text {
        id: habits

        objectName: "historyHabits"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        text: row.modelData.habitsKept > 0 ? "🌱 " + row.modelData.habitsKept : ""
        color: Theme.tealStrong
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.smallSize
        Accessible.name: Messages.t("summary.habitsKept")
    }
}
