import QtQuick
import Quillmoth

// A labelled single-line field and, under it, what is wrong with it when `showError`.
Column {
    id: box

    property string label: ""
    property string error: ""
    property bool showError: false
    property string fieldName: ""
    property alias field: input
    property alias text: input.text
    property alias placeholderText: input.placeholderText
    property alias maximumLength: input.maximumLength
    property alias horizontalAlignment: input.horizontalAlignment
    property alias fontSize: input.font.pixelSize

    signal accepted

    spacing: 6

    FieldLabel {
        width: parent.width
        text: box.label
    }

    QmTextField {
        id: input

        objectName: box.fieldName
        width: parent.width
        Accessible.name: box.label
        Accessible.description: box.showError ? box.error : ""
        onAccepted: box.accepted()

        background: Rectangle {
            radius: 12
            color: Theme.surface
            border.width: input.activeFocus || box.showError ? 2 : 1
            border.color: box.showError ? Theme.coralStrong : input.activeFocus ? Theme.teal : Theme.border
        }
    }

    Text {
        objectName: box.fieldName + "Error"
        visible: box.showError
        width: parent.width
        text: box.error
        color: Theme.coralStrong
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.smallSize
        font.weight: Font.DemiBold
        wrapMode: Text.Wrap
    }
}
