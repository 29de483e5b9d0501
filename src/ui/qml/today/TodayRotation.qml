pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Every block of today's plan in order; planned ones can be started or skipped.
PageSection {
    id: section

    signal start(string blockId)

    objectName: "todayRotation"
    visible: Day.hasPlan && Day.blocks.length > 0
    title: Messages.t("today.rotation")

    Column {
        width: parent.width
        spacing: 8

        Repeater {
            model: Day.blocks

            delegate: BlockRow {
                id: rotationRow

                required property block modelData

                width: parent.width
                block: rotationRow.modelData
                showStart: true
                showSkip: true
                onStartRequested: section.start(rotationRow.modelData.id)
                onSkipRequested: Day.skipPlanned(rotationRow.modelData.id)
            }
        }
    }
}
