import QtQuick
import Quillmoth

// A card of setting rows, evenly spaced, hidden rows taking no room.
Card {
    id: card

    default property alias rows: column.data

    width: parent ? parent.width : implicitWidth
    implicitHeight: column.implicitHeight + 2 * padding

    Column {
        id: column

        width: card.width - 2 * card.padding
        spacing: 18
    }
}
