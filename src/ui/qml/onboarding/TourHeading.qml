pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// A step's heading and the line under it.
Column {
    id: heading

    property string title: ""
    property string body: ""
    property int titleSize: Theme.h1Size

    spacing: 8

    Text {
        width: heading.width
        text: heading.title
        color: Theme.text
        font.family: Theme.displayFamily
        font.pixelSize: heading.titleSize
        font.weight: Font.DemiBold
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Text {
        visible: heading.body !== ""
        width: heading.width
        text: heading.body
        color: Theme.textMuted
        font.family: Theme.bodyFamily
        font.pixelSize: Theme.bodySize + 1
        lineHeight: 1.15
        wrapMode: Text.Wrap
    }
}
