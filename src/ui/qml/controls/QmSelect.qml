pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// A drop-down choice. `options` is a list of { value, label }; `value` is the
// chosen one; `picked(value)` reports a choice made by the user.
ComboBox {
    id: select

    property var options: []
    property var value
    property bool borderless: false

    signal picked(var value)

    model: options
    textRole: "label"
    valueRole: "value"
    currentIndex: options.findIndex(option => option.value === value)
    implicitHeight: 32
    font.family: Theme.bodyFamily
    font.pixelSize: Theme.smallSize
    focusPolicy: Qt.StrongFocus
    onActivated: index => picked(options[index].value)

    contentItem: Text {
        leftPadding: 10
        rightPadding: select.indicator.width + 4
        text: select.displayText
        color: Theme.text
        font: select.font
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    indicator: Text {
        x: select.width - width - 8
        anchors.verticalCenter: parent.verticalCenter
        text: "▾"
        color: Theme.textMuted
        font.pixelSize: 12
    }

    background: Rectangle {
        radius: 10
        color: select.borderless ? (select.hovered ? Theme.surface2 : "transparent") : Theme.surface
        border.width: select.borderless ? 0 : 1
        border.color: Theme.border

        FocusRing {
            visible: select.visualFocus
            target: parent
        }
    }

    delegate: ItemDelegate {
        id: option

        required property var modelData
        required property int index

        width: select.width
        text: modelData.label
        highlighted: select.highlightedIndex === index
        font: select.font
        contentItem: Text {
            text: option.text
            color: Theme.text
            font: option.font
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: option.highlighted ? Theme.surface2 : Theme.surface
        }
    }

    popup.background: Rectangle {
        radius: 10
        color: Theme.surface
        border.color: Theme.border
    }
}
