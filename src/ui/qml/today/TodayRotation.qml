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
                required property var modelData

                width: parent.width
                block: modelData
                showStart: true
                showSkip: true
                onStartRequested: section.start(modelData.id)
                onSkipRequested: Day.skipPlanned(modelData.id)
            }
        }
    }
}
