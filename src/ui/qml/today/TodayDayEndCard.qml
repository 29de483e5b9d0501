pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// After working hours: close the day, or see what it held.
Card {
    id: card

    objectName: "todayDayEnd"
    width: parent ? parent.width : 400
    fill: Day.dayClose.closedToday ? Theme.surface : Theme.sunSoft

    Row {
        width: parent.width
        spacing: 14

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Day.dayClose.closedToday ? "🌙" : "✨"
            color: Day.dayClose.closedToday ? Theme.teal : Theme.sun
            font.pixelSize: 28
        }

        Column {
            width: parent.width - 56
            spacing: 10

            Text {
                objectName: "todayDayEndText"
                width: parent.width
                text: Messages.t(Day.dayClose.closedToday ? "today.dayClosed" : "today.winsReady")
                color: Theme.text
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.bodySize
                font.weight: Font.Bold
                wrapMode: Text.Wrap
            }

            Flow {
                width: parent.width
                spacing: 8

                QmButton {
                    objectName: "todayCloseDay"
                    visible: !Day.dayClose.closedToday
                    variant: "soft"
                    iconText: "🌙"
                    text: Messages.t("shutdown.open")
                    onClicked: App.router.navigate("/shutdown")
                }

                QmButton {
                    objectName: "todaySeeWins"
                    variant: Day.dayClose.closedToday ? "soft" : "ghost"
                    text: Messages.t("today.seeWins")
                    onClicked: App.router.navigate("/summary")
                }
            }
        }
    }
}
