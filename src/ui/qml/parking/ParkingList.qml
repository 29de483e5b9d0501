pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Parked thoughts to sort, read straight from storage. Items kept here stay
// open but hide from this list for as long as it is shown.
Column {
    id: sorting

    // 0: no limit.
    property int limit: 0
    property bool compact: false
    property list<parkingItem> items
    property var kept: []

    readonly property var shown: {
        const open = items.filter(item => !kept.includes(item.id));
        return limit > 0 ? open.slice(0, limit) : open;
    }

    objectName: "parkingList"
    spacing: compact ? 6 : 10

    function reload() {
        items = Day.openParkingItems();
    }

    function keep(id) {
        kept = kept.concat([id]);
    }

    Component.onCompleted: reload()

    Connections {
        target: Day

        function onParkingChanged() {
            sorting.reload();
        }
    }

    Text {
        objectName: "parkingSorted"
        visible: sorting.compact && sorting.shown.length === 0
        text: Messages.t("parking.reviewed") + " ✓"
        color: Theme.textMuted
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.bodySize
        font.weight: Font.DemiBold
    }

    Repeater {
        model: sorting.shown

        delegate: ParkingRow {
            id: row

            required property parkingItem modelData

            width: sorting.width
            item: row.modelData
            compact: sorting.compact
            onActed: sorting.reload()
            onKeep: sorting.keep(row.modelData.id)
        }
    }
}
