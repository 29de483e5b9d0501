import QtQuick
import Quillmoth

// A surface with rounded corners, a border and the soft shadow.
Item {
    id: card

    default property alias content: inner.data
    property real padding: 20
    property color fill: Theme.surface
    property color borderColour: Theme.border
    property bool pop: false

    implicitWidth: inner.childrenRect.width + 2 * padding
    implicitHeight: inner.childrenRect.height + 2 * padding

    SoftShadow {
        anchors.fill: parent
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: card.fill
        border.color: card.borderColour
    }

    Item {
        id: inner

        anchors.fill: parent
        anchors.margins: card.padding
    }

    PopAnimation {
        target: card
        running: card.pop
    }
}
