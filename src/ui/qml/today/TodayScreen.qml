import QtQuick
import Quillmoth

// Home: the greeting, the one thing to do now, today's tasks, the rotation of
// blocks, today's habits and the thoughts waiting in the parking lot.
PageFrame {
    id: screen

    property string titleKey: ""
    property var params: ({})
    property var query: ({})

    objectName: "todayScreen"

    // Starts a block (shortened when minutes are given) and follows it to the timer.
    function startFrom(blockId, minutes) {
        if (Day.startBlock(blockId, minutes || 0) && Day.hasActive)
            App.router.navigate("/focus");
    }

    Item {
        width: parent.width
        height: Math.max(greetingColumn.implicitHeight, editPlan.height)

        Column {
            id: greetingColumn

            anchors.left: parent.left
            anchors.right: editPlan.visible ? editPlan.left : parent.right
            anchors.rightMargin: 16
            spacing: 4

            Text {
                objectName: "todayDate"
                width: parent.width
                text: Formats.longDate(Day.now)
                color: Theme.textMuted
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.smallSize
                font.weight: Font.DemiBold
            }

            Text {
                objectName: "todayGreeting"
                width: parent.width
                text: Messages.t(Formats.greetingKey(Day.now))
                color: Theme.text
                font.family: Theme.displayFamily
                font.pixelSize: Theme.h1Size
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }

        QmButton {
            id: editPlan

            objectName: "todayEditPlan"
            visible: Day.hasPlan
            anchors.right: parent.right
            anchors.top: parent.top
            variant: "ghost"
            size: "sm"
            iconText: "📅"
            text: Messages.t("today.editPlan")
            onClicked: App.router.navigate("/plan")
        }
    }

    TodayDayEndCard {
        visible: Day.afterHours
    }

    Loader {
        objectName: "todayNowCard"
        width: parent.width
        sourceComponent: Day.hasActive ? inProgress : (Day.sessionLive && Day.nextBlock.id ? nextUp : ready)

        Component {
            id: inProgress

            TodayInProgressCard {}
        }

        Component {
            id: nextUp

            TodayNextUpCard {
                onStart: minutes => screen.startFrom(Day.nextBlock.id, minutes)
            }
        }

        Component {
            id: ready

            TodayReadyCard {}
        }
    }

    TodayTasksPanel {}

    TodayRotation {
        onStart: blockId => screen.startFrom(blockId, 0)
    }

    TodayHabits {}

    Rectangle {
        objectName: "todayParked"
        visible: Day.parkingOpen > 0
        width: parkedRow.implicitWidth + 32
        height: 40
        radius: 20
        color: parkedMouse.containsMouse ? Theme.surface2 : Theme.surface
        border.color: activeFocus ? Theme.focus : Theme.border
        border.width: activeFocus ? 2 : 1
        activeFocusOnTab: true
        Accessible.role: Accessible.Link
        Accessible.name: parkedText.text
        Keys.onReturnPressed: App.router.navigate("/parking")
        Keys.onSpacePressed: App.router.navigate("/parking")

        Row {
            id: parkedRow

            anchors.centerIn: parent
            spacing: 8

            Text {
                text: "🅿️"
                font.pixelSize: 16
            }

            Text {
                id: parkedText

                text: Messages.t("today.parked", { "count": Day.parkingOpen })
                color: Theme.text
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
            }

            Text {
                text: "→"
                color: Theme.textMuted
                font.pixelSize: Theme.bodySize
            }
        }

        MouseArea {
            id: parkedMouse

            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: App.router.navigate("/parking")
        }
    }
}
