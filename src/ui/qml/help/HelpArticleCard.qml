pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// One article: a header button with title and summary, and when open its body, the
// shortcut list for the shortcuts article, and a link to the screen it explains.
Item {
    id: card

    required property string articleId
    required property string title
    required property string plainTitle
    required property string summary
    required property string body
    required property string targetPath
    required property string targetScreen
    required property bool showsShortcuts
    property bool open: false

    signal toggled
    signal goTo(string path)

    objectName: "help-" + articleId
    implicitHeight: frame.height

    Rectangle {
        id: frame

        width: parent.width
        height: content.height + 2
        radius: Theme.radius
        color: Theme.surface
        border.width: card.open ? 2 : 1
        border.color: card.open ? Theme.coral : Theme.border

        Column {
            id: content

            x: 1
            y: 1
            width: parent.width - 2

            // The texts lie over the button rather than inside it, so the button keeps its
            // own look and focus while the title and summary carry the search's marks.
            Item {
                width: parent.width
                height: Math.max(56, headerText.implicitHeight + 24)

                QmButton {
                    objectName: "helpHeader-" + card.articleId
                    anchors.fill: parent
                    variant: "ghost"
                    text: card.plainTitle
                    // Qt 6.4 has no expanded state for accessibility; checked stands for open.
                    Accessible.checkable: true
                    Accessible.checked: card.open
                    onClicked: card.toggled()
                    contentItem: Item {}
                }

                Column {
                    id: headerText

                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.right: chevron.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Text {
                        width: parent.width
                        text: card.title
                        textFormat: Text.RichText
                        color: Theme.text
                        font.family: Theme.bodyFamily
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.Bold
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }

                    Text {
                        width: parent.width
                        text: card.summary
                        textFormat: Text.RichText
                        color: Theme.textMuted
                        font.family: Theme.bodyFamily
                        font.pixelSize: Theme.smallSize
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }
                }

                Text {
                    id: chevron

                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    // Square, so it keeps its box while it turns.
                    width: 28
                    height: 28
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: "›"
                    rotation: card.open ? 90 : 0
                    color: Theme.textMuted
                    font.family: Theme.bodyFamily
                    font.pixelSize: Theme.h2Size
                    Accessible.ignored: true

                    Behavior on rotation {
                        enabled: !Theme.reducedMotion

                        NumberAnimation {
                            duration: 150
                        }
                    }
                }
            }

            Column {
                visible: card.open
                x: 16
                width: parent.width - 32
                spacing: 12
                bottomPadding: 16

                Text {
                    objectName: "helpBody-" + card.articleId
                    width: parent.width
                    text: card.body
                    textFormat: Text.RichText
                    color: Theme.text
                    font.family: Theme.bodyFamily
                    font.pixelSize: Theme.bodySize
                    wrapMode: Text.Wrap
                }

                ShortcutList {
                    visible: card.showsShortcuts
                    width: parent.width
                }

                QmButton {
                    objectName: "helpGoTo-" + card.articleId
                    visible: card.targetPath !== ""
                    variant: "soft"
                    size: "sm"
                    text: Messages.t("help.open", { "screen": card.targetScreen }) + " →"
                    Accessible.name: Messages.t("help.open", { "screen": card.targetScreen })
                    onClicked: card.goTo(card.targetPath)
                }
            }
        }
    }
}
