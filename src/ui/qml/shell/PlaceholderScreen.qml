import QtQuick
import Quillmoth

// A screen that is still to be built: its title, so navigation can be tried.
PageFrame {
    id: screen

    property string titleKey: ""
    property var params: ({})
    property var query: ({})

    objectName: "screen"

    PageHeader {
        title: Messages.t(screen.titleKey)
    }
}
