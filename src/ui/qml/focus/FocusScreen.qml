import QtQuick
import Quillmoth

// Where a block is lived through: the running block, the pause between
// blocks, or an invitation to start. The running view is built afresh for
// each block so its wrap-up state never carries over.
PageFrame {
    id: screen

    property string titleKey: ""
    property var params: ({})
    property var query: ({})

    // Only the block's id, so the per-second timer updates leave the view alone.
    readonly property string runningId: Day.hasActive ? Day.activeBlock.id : ""
    readonly property string view: runningId !== "" ? "running" : (Day.lastFinished.blockId !== "" ? "transition" : "idle")
    readonly property string shown: view + ":" + runningId

    objectName: "screen"

    // Scrolls so the whole of a card that just appeared is on screen. The
    // column may lay it out only frames later (a slow first frame, a hidden
    // window shown by the bell) and the window may change size, so the card
    // is kept in view until it goes or the user scrolls.
    function reveal(item) {
        revealer.target = item;
        revealer.restart();
    }

    // The mini timer sends the user here with wrap=1: wrap up, then drop it from the address.
    function takeWrapQuery() {
        if (!query || String(query.wrap) !== "1")
            return;
        if (shownView.item && shownView.item.enterWrapMode)
            shownView.item.enterWrapMode();
        App.router.replace("/focus");
    }

    function rebuild() {
        const flickable = screen.contentItem as Flickable;
        if (flickable)
            flickable.contentY = 0;
        shownView.sourceComponent = undefined;
        shownView.sourceComponent = view === "running" ? runningView : view === "transition" ? transitionView : idleView;
    }

    onShownChanged: rebuild()
    onQueryChanged: {
        if (shownView.item)
            takeWrapQuery();
    }
    Component.onCompleted: {
        rebuild();
        // Not while the screen host is still creating this screen. qmllint
        // 6.4 takes the Qt object's callLater for a property, not a method.
        Qt.callLater(screen.takeWrapQuery); // qmllint disable type
    }

    Timer {
        id: revealer

        property Item target: null

        interval: 40
        onTriggered: {
            const flick = screen.contentItem;
            if (!target || !flick || flick.contentHeight === undefined)
                return;
            const top = target.mapToItem(flick.contentItem, 0, 0).y;
            const wanted = top + target.height + 32 - flick.height;
            if (wanted > flick.contentY)
                flick.contentY = Math.min(wanted, Math.max(0, flick.contentHeight - flick.height));
        }
    }

    Connections {
        target: revealer.target ? screen.contentItem : null

        function onContentHeightChanged() {
            revealer.start();
        }

        function onHeightChanged() {
            revealer.start();
        }

        function onMovementStarted() {
            revealer.target = null;
        }
    }

    Loader {
        id: shownView

        width: parent.width
        onLoaded: {
            const running = item as FocusRunningView;
            if (!running)
                return;
            if (running.shownCard)
                screen.reveal(running.shownCard);
            running.shownCardChanged.connect(() => {
                if (running.shownCard)
                    screen.reveal(running.shownCard);
            });
        }
    }

    Component {
        id: runningView

        FocusRunningView {}
    }

    Component {
        id: transitionView

        FocusTransitionView {}
    }

    Component {
        id: idleView

        FocusIdleView {}
    }
}
