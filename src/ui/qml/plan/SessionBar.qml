pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The session at a glance: one segment per block, as wide as its share of the
// minutes, in the block's colour. `blocks` are blocks or drafts; `minutesKey`
// says which of their fields holds the length.
Item {
    id: bar

    property var blocks: []
    property string minutesKey: "plannedMinutes"

    readonly property real total: blocks.reduce((sum, block) => sum + Math.max(0, block[minutesKey] || 0), 0)
    readonly property real minimumSegment: 6

    objectName: "sessionBar"
    visible: total > 0
    width: parent ? parent.width : 300
    implicitHeight: 12
    height: 12
    Accessible.role: Accessible.Graphic
    Accessible.name: Messages.t("plan.rotationTitle")
    Accessible.description: blocks.map(block => block.title + " " + Formats.sessionLength(block[minutesKey] || 0)).join(", ")

    Rectangle {
        id: track

        anchors.fill: parent
        radius: 6
        color: Theme.surface2
        clip: true

        Row {
            id: segments

            // Every segment gets at least the minimum; the rest is shared by minutes.
            readonly property real spare: Math.max(0, track.width - bar.blocks.length * bar.minimumSegment - Math.max(0, bar.blocks.length - 1) * spacing)

            anchors.fill: parent
            spacing: 2

            Repeater {
                model: bar.blocks

                delegate: Rectangle {
                    id: segment

                    required property var modelData

                    width: bar.minimumSegment + (bar.total > 0 ? segments.spare * Math.max(0, segment.modelData[bar.minutesKey] || 0) / bar.total : 0)
                    height: track.height
                    color: Theme.resolve(segment.modelData.colour)

                    HoverHandler {
                        id: hover
                    }

                    QmToolTip {
                        visible: hover.hovered
                        delay: 300
                        text: segment.modelData.title + " · " + Formats.sessionLength(segment.modelData[bar.minutesKey] || 0)
                    }
                }
            }
        }
    }
}
