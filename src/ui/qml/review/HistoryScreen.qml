pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The most recent planned days, newest first, each with a bar of its focus time
// and leading to that day's wins. Read once per visit.
PageFrame {
    id: screen

    property string titleKey: ""
    property var params: ({})
    property var query: ({})

    readonly property HistoryReport history: HistoryReport {
    }

    objectName: "screen"

    PageHeader {
        visible: screen.history.loaded
        title: Messages.t("summary.history")
    }

    EmptyState {
        objectName: "historyEmpty"
        visible: screen.history.loaded && screen.history.days.length === 0
        title: Messages.t("summary.noHistory")
    }

    Card {
        objectName: "historyList"
        visible: screen.history.loaded && screen.history.days.length > 0
        width: parent.width
        padding: 12
        implicitHeight: rows.implicitHeight + 2 * padding
        Accessible.role: Accessible.List

        Column {
            id: rows

            width: parent.width

            Repeater {
                model: screen.history.days

                HistoryRow {
                    width: rows.width
                }
            }
        }
    }
}
