import QtQuick
import Quillmoth

// After the computer slept during a block: count the time away, or treat it
// as a pause. Closing the dialog any other way counts it.
DialogFrame {
    id: dialog

    readonly property bool away: Day.awayGapMs > 0
    readonly property int minutes: Math.round(Day.awayGapMs / 60000)

    objectName: "awayDialog"
    title: Messages.t("focus.awayTitle")

    function follow() {
        if (away && !opened)
            open();
        else if (!away && (opened || visible))
            close();
    }

    onAwayChanged: follow()
    Component.onCompleted: follow()
    onOpened: countButton.forceActiveFocus(Qt.OtherFocusReason)
    onClosed: {
        if (Day.awayGapMs > 0)
            Day.resolveAway(true);
    }

    Column {
        width: parent.width
        spacing: 20

        Row {
            width: parent.width
            spacing: 16

            Mascot {
                id: mascot

                pose: "checkin"
                size: 64
            }

            Text {
                objectName: "awayBody"
                width: parent.width - mascot.width - 16
                anchors.verticalCenter: parent.verticalCenter
                text: Messages.t("focus.awayBody", { "minutes": dialog.minutes })
                color: Theme.text
                font.family: Theme.bodyFamily
                font.pixelSize: Theme.bodySize
                wrapMode: Text.Wrap
            }
        }

        Row {
            anchors.right: parent.right
            spacing: 8

            QmButton {
                objectName: "awayDontCount"
                text: Messages.t("focus.awayDontCount")
                onClicked: Day.resolveAway(false)
            }

            QmButton {
                id: countButton

                objectName: "awayCount"
                variant: "primary"
                text: Messages.t("focus.awayCount")
                onClicked: Day.resolveAway(true)
            }
        }
    }
}
