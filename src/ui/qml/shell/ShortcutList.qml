pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillmoth

// The keyboard shortcuts as key cap and description, two columns.
GridLayout {
    id: list

    readonly property var rows: [
        { "cap": StoreBridge.hotkeyCapture, "key": "shortcuts.globalCapture" },
        { "cap": StoreBridge.hotkeyStartPause, "key": "shortcuts.globalStartPause" },
        { "cap": "Space", "key": "shortcuts.startPause" },
        { "cap": "E", "key": "shortcuts.extend" },
        { "cap": "W", "key": "shortcuts.wrap" },
        { "cap": "S", "key": "shortcuts.skip" },
        { "cap": "C", "key": "shortcuts.capture" },
        { "cap": (Qt.platform.os === "osx" ? "⌘" : "Ctrl+") + "1–9", "key": "shortcuts.goTo" },
        { "cap": "?", "key": "shortcuts.help" },
        { "cap": "F1", "key": "shortcuts.openHelp" }
    ]

    columns: 2
    columnSpacing: 16
    rowSpacing: 10

    Repeater {
        model: list.rows

        delegate: KeyCap {
            required property var modelData
            required property int index

            Layout.row: index
            Layout.column: 0
            Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
            text: modelData.cap
        }
    }

    Repeater {
        model: list.rows

        delegate: Text {
            required property var modelData
            required property int index

            Layout.row: index
            Layout.column: 1
            Layout.fillWidth: true
            text: Messages.t(modelData.key)
            color: Theme.text
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize
            wrapMode: Text.Wrap
        }
    }
}
