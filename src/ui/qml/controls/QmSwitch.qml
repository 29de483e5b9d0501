import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// A 44 x 24 pill; the 20 px thumb slides right and the pill turns teal when on.
Switch {
    id: control

    spacing: 10
    padding: 0
    Accessible.name: text

    indicator: Rectangle {
        implicitWidth: 44
        implicitHeight: 24
        x: control.leftPadding
        y: (control.height - height) / 2
        radius: 12
        color: control.checked ? Theme.teal : Theme.surface2
        border.color: control.checked ? Theme.teal : Theme.border

        Rectangle {
            x: control.checked ? parent.width - width - 2 : 2
            y: 2
            width: 20
            height: 20
            radius: 10
            color: control.checked ? "#ffffff" : Theme.surface
            border.color: control.checked ? Theme.teal : Theme.border

            Behavior on x {
                NumberAnimation {
                    duration: Theme.duration(150)
                    easing.type: Easing.OutCubic
                }
            }
        }

        FocusRing {
            visible: control.visualFocus
            target: parent
        }
    }

    contentItem: Text {
        leftPadding: control.indicator.width + (control.text !== "" ? control.spacing : 0)
        text: control.text
        color: Theme.text
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.bodySize
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }
}
