pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// One day looked back on: what went well, where the focus went, the habits
// kept and one line about it. Shows nothing until the day has been read.
PageFrame {
    id: screen

    property string titleKey: ""
    property var params: ({})
    property var query: ({})

    readonly property WinsReport winsReport: WinsReport {
        date: String(screen.params.date || "")
    }

    objectName: "screen"

    PageHeader {
        visible: screen.winsReport.loaded
        title: screen.winsReport.title
        subtitle: Messages.t("summary.subtitle")
        helpTopic: "wins"

        QmButton {
            objectName: "winsCloseDay"
            visible: screen.winsReport.isToday && !Day.dayClose.closedToday
            variant: "soft"
            size: "sm"
            iconText: "🌙"
            text: Messages.t("shutdown.open")
            onClicked: App.router.navigate("/shutdown")
        }

        QmButton {
            objectName: "winsCalendar"
            variant: "ghost"
            size: "sm"
            iconText: "📅"
            text: Messages.t("nav.calendar")
            onClicked: App.router.navigate("/calendar")
        }
    }

    WinsCard {
        visible: screen.winsReport.loaded
        width: parent.width
        report: screen.winsReport
    }

    PageSection {
        objectName: "winsProjects"
        visible: screen.winsReport.loaded && screen.winsReport.projects.length > 0
        title: Messages.t("summary.projects")

        Repeater {
            model: screen.winsReport.projects

            ProjectFocusRow {
                width: parent.width
            }
        }
    }

    PageSection {
        objectName: "winsHabits"
        visible: screen.winsReport.loaded && screen.winsReport.habitsKept.length > 0
        title: Messages.t("summary.habitsKept")

        Flow {
            width: parent.width
            spacing: 8

            Repeater {
                model: screen.winsReport.habitsKept

                KeptHabitChip {
                }
            }
        }
    }

    QmButton {
        objectName: "winsSortParking"
        visible: screen.winsReport.loaded && screen.winsReport.isToday && screen.winsReport.parkingToReview > 0
        variant: "teal"
        iconText: "🅿️"
        text: Messages.t("summary.toReview", { "count": screen.winsReport.parkingToReview }) + " · " + Messages.t("summary.review") + " →"
        onClicked: App.router.navigate("/parking")
    }

    ReflectionForm {
        visible: screen.winsReport.loaded && screen.winsReport.hasPlan
        width: parent.width
        report: screen.winsReport
    }
}
