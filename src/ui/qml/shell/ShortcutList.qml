pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillmoth

// The keyboard shortcuts as key cap and description, two columns.
GridLayout {
    id: list

    // The rows never change, so the delegates are never remade under the layout (a
    // GridLayout of Qt 6.4 can crash on its next resize when they are); the two global
    // shortcuts reach their key caps through capOf().
    readonly property var rows: [
        { "cap": "", "key": "shortcuts.globalCapture" },
        { "cap": "", "key": "shortcuts.globalStartPause" },
        { "cap": "Space", "key": "shortcuts.startPause" },
        { "cap": "E", "key": "shortcuts.extend" },
        { "cap": "W", "key": "shortcuts.wrap" },
        { "cap": "S", "key": "shortcuts.skip" },
        { "cap": "C", "key": "shortcuts.capture" },
        { "cap": (Qt.platform.os === "osx" ? "⌘" : "Ctrl+") + "1–9", "key": "shortcuts.goTo" },
        { "cap": "?", "key": "shortcuts.help" },
        { "cap": "F1", "key": "shortcuts.openHelp" }
    ]

    function capOf(index: int): string {
        if (index === 0)
            return StoreBridge.hotkeyCapture;
        if (index === 1)
            return StoreBridge.hotkeyStartPause;
        return list.rows[index].cap;
    }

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
            // The list goes first when a help card closes.
            text: list ? list.capOf(index) : ""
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
