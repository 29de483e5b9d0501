pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// Short articles in sections: browsed, searched with ranked, highlighted results, or
// opened at one topic from any screen's help button.
PageFrame {
    id: screen

    property string titleKey: ""
    property var params: ({})
    property var query: ({})
    // Ids of the open articles; several can be open at once.
    property var openTopics: ({})
    property string pendingScroll: ""
    readonly property string searchText: String(screen.query.q || "")
    readonly property string trimmedSearch: searchText.trim()

    objectName: "screen"

    function isOpen(id) {
        return screen.openTopics[id] === true;
    }

    function toggle(id) {
        const next = Object.assign({}, screen.openTopics);
        next[id] = !screen.isOpen(id);
        screen.openTopics = next;
    }

    function setSearch(text) {
        App.router.replace(text === "" ? "/help" : "/help?q=" + encodeURIComponent(text));
    }

    function openTopic(id) {
        if (!HelpTopics.isTopic(id))
            return;
        const next = Object.assign({}, screen.openTopics);
        next[id] = true;
        screen.openTopics = next;
        // Scrolled once the opened card has been laid out and drawn.
        screen.pendingScroll = id;
    }

    function scrollTo(id) {
        const card = screen.findCard(screen, "help-" + id);
        const bar = screen.ScrollBar.vertical;
        if (!card || !bar || screen.contentHeight <= 0)
            return;
        const top = bar.position * screen.contentHeight + card.mapToItem(screen, 0, 0).y;
        const y = Math.max(0, Math.min(top, screen.contentHeight - screen.height));
        bar.position = y / screen.contentHeight;
    }

    function findCard(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        const kids = item.children;
        for (let i = 0; i < kids.length; ++i) {
            const found = screen.findCard(kids[i], name);
            if (found)
                return found;
        }
        return null;
    }

    // Read from the query itself: a binding derived from it may not have caught up yet.
    onQueryChanged: {
        const typed = String(screen.query.q || "");
        if (search.text !== typed)
            search.text = typed;
        if (screen.query.topic)
            screen.openTopic(String(screen.query.topic));
    }

    Component.onCompleted: {
        search.text = screen.searchText;
        if (screen.query.topic)
            screen.openTopic(String(screen.query.topic));
        else
            search.forceActiveFocus();
    }

    Connections {
        target: screen.Window.window
        enabled: screen.pendingScroll !== ""

        function onFrameSwapped() {
            screen.scrollTo(screen.pendingScroll);
            screen.pendingScroll = "";
        }
    }

    ScreenKey {
        window: screen.Window.window
        key: "/"
        enabled: screen.visible
        onActivated: search.forceActiveFocus()
    }

    PageHeader {
        title: Messages.t("help.title")
        subtitle: Messages.t("help.subtitle")
    }

    Item {
        width: parent.width
        height: 44

        QmTextField {
            id: search

            objectName: "helpSearch"
            anchors.fill: parent
            leftPadding: 40
            rightPadding: clearButton.visible ? 48 : 12
            placeholderText: Messages.t("help.searchPlaceholder")
            Accessible.name: Messages.t("help.searchLabel")
            onTextEdited: screen.setSearch(text)
            Keys.onEscapePressed: event => {
                if (text === "") {
                    event.accepted = false;
                    return;
                }
                text = "";
                screen.setSearch("");
            }
        }

        // Over the field, which would hide it.
        Text {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "🔍"
            color: Theme.textMuted
            font.family: Theme.bodyFamily
            font.pixelSize: Theme.bodySize
            Accessible.ignored: true
        }

        QmButton {
            id: clearButton

            objectName: "helpClear"
            visible: search.text !== ""
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            variant: "ghost"
            size: "icon"
            iconText: "✕"
            text: Messages.t("help.clear")
            onClicked: {
                search.text = "";
                screen.setSearch("");
                search.forceActiveFocus();
            }
        }
    }

    HelpArticleModel {
        id: results

        query: screen.trimmedSearch
        capture: StoreBridge.hotkeyCapture
        startPause: StoreBridge.hotkeyStartPause
        markColour: Theme.sunSoft
    }

    Column {
        visible: screen.trimmedSearch !== ""
        width: parent.width
        spacing: 12

        Text {
            objectName: "helpResultsHeading"
            width: parent.width
            text: results.count > 0
                ? Messages.t("help.results", { "count": results.count, "query": screen.trimmedSearch })
                : Messages.t("help.noResults", { "query": screen.trimmedSearch })
            color: Theme.text
            font.family: Theme.displayFamily
            font.pixelSize: Theme.h3Size
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Repeater {
            model: results

            delegate: HelpArticleCard {
                width: parent ? parent.width : 0
                open: screen.isOpen(articleId)
                onToggled: screen.toggle(articleId)
                onGoTo: path => App.router.navigate(path)
            }
        }

        Card {
            objectName: "helpNoResults"
            visible: results.count === 0
            width: parent.width

            Column {
                width: parent.width
                spacing: 12

                Text {
                    width: parent.width
                    text: Messages.t("help.noResultsBody")
                    color: Theme.text
                    font.family: Theme.bodyFamily
                    font.pixelSize: Theme.bodySize
                    wrapMode: Text.Wrap
                }

                Flow {
                    width: parent.width
                    spacing: 8

                    Repeater {
                        model: HelpTopics.starters

                        delegate: QmButton {
                            required property string modelData

                            objectName: "helpStarter-" + modelData
                            variant: "soft"
                            size: "sm"
                            text: Messages.t("help.topics." + modelData + ".title")
                            onClicked: App.router.replace("/help?topic=" + modelData)
                        }
                    }
                }
            }
        }
    }

    Repeater {
        model: screen.trimmedSearch === "" ? HelpTopics.sections : []

        delegate: Column {
            id: section

            required property string modelData

            objectName: "helpSection-" + modelData
            width: parent ? parent.width : 0
            spacing: 12

            Text {
                width: parent.width
                text: Messages.t("help.sections." + section.modelData)
                color: Theme.text
                font.family: Theme.displayFamily
                font.pixelSize: Theme.h2Size
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Repeater {
                model: HelpArticleModel {
                    section: section.modelData
                    capture: StoreBridge.hotkeyCapture
                    startPause: StoreBridge.hotkeyStartPause
                    markColour: Theme.sunSoft
                }

                delegate: HelpArticleCard {
                    width: section.width
                    open: screen.isOpen(articleId)
                    onToggled: screen.toggle(articleId)
                    onGoTo: path => App.router.navigate(path)
                }
            }
        }
    }
}
