pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Wrapping up a task or quick-tasks block: tick the task off on the way out,
// or simply land.
Card {
    id: card

    property block block
    property bool canKeepGoing: false
    readonly property bool asksAboutTask: block.taskId !== "" && block.taskTitle !== "" && !block.taskDone

    signal keepGoing

    objectName: "taskWrapCard"
    pop: true
    implicitHeight: column.implicitHeight + 2 * padding

    Timer {
        interval: 30
        running: true
        onTriggered: (card.asksAboutTask ? doneButton : wrapButton).forceActiveFocus(Qt.OtherFocusReason)
    }

    Column {
        id: column

        width: parent.width
        spacing: 14

        Text {
            objectName: "taskWrapTitle"
            width: parent.width
            text: card.asksAboutTask ? Messages.t("focus.taskDonePrompt", { "title": card.block.taskTitle }) : Messages.t("focus.quickTasksWrap")
            color: Theme.text
            font.family: Theme.displayFamily
            font.pixelSize: Theme.h3Size + 3
            font.weight: Font.DemiBold
            lineHeight: 1.2
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Flow {
            width: parent.width
            spacing: 8

            QmButton {
                id: doneButton

                objectName: "taskDoneYes"
                visible: card.asksAboutTask
                variant: "teal"
                iconText: "✓"
                text: Messages.t("focus.taskDoneYes")
                onClicked: {
                    if (Day.setTaskDone(card.block.taskId, true))
                        Day.finishActive("completed");
                }
            }

            QmButton {
                objectName: "taskDoneNotYet"
                visible: card.asksAboutTask
                text: Messages.t("focus.taskDoneNotYet")
                onClicked: Day.finishActive("completed")
            }

            QmButton {
                id: wrapButton

                objectName: "taskWrapUp"
                visible: !card.asksAboutTask
                variant: "primary"
                iconText: "🏁"
                text: Messages.t("focus.wrapUp")
                onClicked: Day.finishActive("completed")
            }

            QmButton {
                objectName: "taskKeepGoing"
                visible: card.canKeepGoing
                variant: "ghost"
                text: Messages.t("focus.keepGoing")
                onClicked: card.keepGoing()
            }
        }
    }
}
