import QtQuick
import Quillmoth

// A screen that is still to be built: its title, so navigation can be tried.
Item {
    property string titleKey: ""
    property var params: ({})
    property var query: ({})

    objectName: "screen"

    Text {
        objectName: "screenTitle"
        x: 32
        y: 28
        text: Messages.t(parent.titleKey)
        color: Theme.text
        font.pixelSize: 28
        font.weight: Font.DemiBold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
