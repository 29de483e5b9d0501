pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// One month of day squares filling with focus time, with the month's totals and
// buttons to move between months; each day up to today leads to its wins.
PageFrame {
    id: screen

    property string titleKey: ""
    property var params: ({})
    property var query: ({})

    readonly property MonthReport month: MonthReport {
        requested: String(screen.query.month || "")
    }

    objectName: "screen"

    // Moves without a new history entry; the current month has no query.
    function showMonth(target) {
        App.router.replace(target === screen.month.currentMonth ? "/calendar" : "/calendar?month=" + target);
    }

    PageHeader {
        title: Messages.t("calendar.title")
        subtitle: Messages.t("calendar.subtitle")
        helpTopic: "calendar"

        QmButton {
            objectName: "calendarListView"
            variant: "ghost"
            size: "sm"
            iconText: "☰"
            text: Messages.t("calendar.listView")
            onClicked: App.router.navigate("/history")
        }
    }

    Item {
        width: parent.width
        height: 40

        QmButton {
            id: previous

            objectName: "calendarPrevious"
            anchors.left: parent.left
            variant: "ghost"
            size: "icon"
            iconText: "‹"
            text: Messages.t("calendar.previous")
            onClicked: screen.showMonth(screen.month.previousMonth)
        }

        Text {
            id: monthTitle

            objectName: "calendarMonthTitle"
            anchors.left: previous.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - previous.width - next.width - (thisMonth.visible ? thisMonth.width : 0) - 32)
            text: screen.month.title
            color: Theme.text
            font.family: Theme.displayFamily
            font.pixelSize: Theme.h2Size
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        QmButton {
            id: next

            objectName: "calendarNext"
            anchors.left: monthTitle.right
            anchors.leftMargin: 8
            variant: "ghost"
            size: "icon"
            iconText: "›"
            text: Messages.t("calendar.next")
            onClicked: screen.showMonth(screen.month.nextMonth)
        }

        QmButton {
            id: thisMonth

            objectName: "calendarThisMonth"
            visible: screen.month.month !== "" && screen.month.month !== screen.month.currentMonth
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            variant: "soft"
            size: "sm"
            text: Messages.t("calendar.thisMonth")
            onClicked: screen.showMonth(screen.month.currentMonth)
        }
    }

    Flow {
        objectName: "calendarTotals"
        visible: screen.month.loaded && screen.month.totals.pills.length > 0
        width: parent.width
        spacing: 8
        Accessible.role: Accessible.List
        Accessible.name: Messages.t("calendar.totals")

        Repeater {
            model: screen.month.totals.pills

            Rectangle {
                id: pill

                required property string modelData
                required property int index

                objectName: "calendarTotal-" + index
                width: pillText.implicitWidth + 24
                height: 30
                radius: 15
                color: Theme.surface2
                Accessible.role: Accessible.ListItem
                Accessible.name: modelData

                Text {
                    id: pillText

                    anchors.centerIn: parent
                    text: pill.modelData
                    color: Theme.text
                    font.family: Theme.bodyFamily
                    font.pixelSize: Theme.smallSize
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    Card {
        objectName: "calendarGrid"
        width: parent.width
        padding: screen.width < Theme.wideBreakpoint ? 10 : 16
        implicitHeight: grid.implicitHeight + 2 * padding

        MonthGrid {
            id: grid

            width: parent.width
            report: screen.month
            wide: screen.width >= Theme.wideBreakpoint
        }
    }

    CalendarLegend {
        width: parent.width
        coverages: screen.month.levelCoverages
    }
}
