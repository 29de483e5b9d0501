pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// One choice of the session length: a rounded chip that reads as a radio button.
QmButton {
    id: chip

    size: "sm"
    variant: checked ? "soft" : "secondary"
    Accessible.role: Accessible.RadioButton
    Accessible.checkable: true
    Accessible.checked: checked

    background: Rectangle {
        radius: height / 2
        color: chip.fill
        border.width: chip.checked ? 2 : 1
        border.color: chip.checked ? Theme.coralStrong : Theme.border

        FocusRing {
            visible: chip.visualFocus
            target: parent
        }
    }
}
