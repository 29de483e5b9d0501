pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// What the running block is about: the quick-task checklist, the task, the
// project's breadcrumb or the habit's two versions. Breaks have nothing here.
Column {
    id: about

    property block block
    readonly property int workKind: block.workKind

    visible: workKind !== WorkKind.Break && workKind !== WorkKind.None
    spacing: 8

    QuickTaskChecklist {
        visible: about.workKind === WorkKind.Tasks
        width: parent.width
    }

    AboutCaption {
        visible: about.workKind === WorkKind.Task
        text: Messages.t("focus.taskLabel")
    }

    AboutHeadline {
        objectName: "focusTaskTitle"
        visible: about.workKind === WorkKind.Task
        text: about.block.taskTitle || about.block.title || ""
    }

    AboutCaption {
        visible: about.workKind === WorkKind.Project
        text: Messages.t("focus.nextStepLabel")
    }

    AboutHeadline {
        objectName: "focusNextStep"
        visible: about.workKind === WorkKind.Project
        text: about.block.nextStep || Messages.t("focus.nextStepEmpty")
        textFormat: Text.PlainText
    }

    Row {
        id: habitBoxes

        readonly property real boxWidth: Math.min(300, (about.width - spacing) / 2)

        visible: about.workKind === WorkKind.Habit
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12

        Repeater {
            model: [
                { "key": "focus.habitFullVersion", "text": about.block.habitSentence || "" },
                { "key": "focus.habitTinyVersion", "text": about.block.tinyVersion || "—" }
            ]

            delegate: Rectangle {
                id: box

                required property var modelData

                width: habitBoxes.boxWidth
                height: Math.max(boxColumn.implicitHeight + 28, 80)
                radius: Theme.radiusSmall
                color: Theme.surface
                border.color: Theme.border

                Column {
                    id: boxColumn

                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 4

                    Text {
                        width: parent.width
                        text: Messages.t(box.modelData.key)
                        color: Theme.textMuted
                        font.family: Theme.bodyFamily
                        font.pixelSize: Theme.smallSize
                        font.weight: Font.Bold
                        wrapMode: Text.Wrap
                    }

                    Text {
                        width: parent.width
                        text: box.modelData.text
                        color: Theme.text
                        font.family: Theme.bodyFamily
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
