import QtQuick
import Quillmoth

// What the fills and marks mean; decorative, so assistive technology skips it.
Flow {
    id: legend

    required property list<real> coverages

    spacing: 16
    Accessible.ignored: true

    Row {
        spacing: 6

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Messages.t("calendar.less")
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.smallSize
        }

        Repeater {
            model: legend.coverages

            Rectangle {
                required property real modelData

                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                radius: 4
                color: Qt.rgba(Theme.coral.r, Theme.coral.g, Theme.coral.b, modelData)
                border.color: Theme.border
            }
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Messages.t("calendar.more")
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.smallSize
        }
    }

    Text {
        text: Messages.t("calendar.legend")
        color: Theme.textMuted
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.smallSize
    }
}
