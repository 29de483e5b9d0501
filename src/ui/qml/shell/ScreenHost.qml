import QtQuick
import QtQuick.Window
import Quillmoth

// Draws the router's current screen. Creation goes through the component so
// that a screen which fails to build reports its error instead of going blank.
Item {
    id: host

    property Item current: null
    property string shownScreen: ""
    property var shownParams: ({})
    // A screen built while hidden can keep zero-sized layouts, so building waits until shown.
    property bool pending: false

    signal drawingFailed(string message)

    objectName: "screenHost"

    function sameParams(a, b) {
        return JSON.stringify(a) === JSON.stringify(b);
    }

    // A new query on the same screen (a removed `wrap=1`, `/plan?new=1`)
    // reaches the screen without rebuilding it, so its local state survives.
    function show() {
        if (!visible) {
            pending = true;
            return;
        }
        pending = false;
        if (current && App.router.screen === shownScreen && sameParams(App.router.params, shownParams)) {
            current.query = App.router.query;
            return;
        }
        // Like a new page: the focus starts over from the top of the window
        // unless the new screen takes it on arrival.
        if (host.Window.window && host.Window.window.contentItem)
            host.Window.window.contentItem.forceActiveFocus();
        if (current) {
            // Gone at once for focus and input, though deleted only later.
            current.visible = false;
            current.enabled = false;
            current.destroy();
            current = null;
        }
        const screen = App.router.screen;
        const component = Qt.createComponent(App.screenSource(screen));
        if (component.status === Component.Error) {
            drawingFailed(component.errorString());
            return;
        }
        const item = component.createObject(host, {
            "width": Qt.binding(() => host.width),
            "height": Qt.binding(() => host.height),
            "titleKey": App.screenTitleKey(screen),
            "params": App.router.params,
            "query": App.router.query
        });
        if (!item) {
            drawingFailed(component.errorString() || ("Could not create screen " + screen));
            return;
        }
        current = item;
        shownScreen = screen;
        shownParams = App.router.params;
    }

    Connections {
        target: App.router

        function onChanged() {
            host.show();
        }
    }

    onVisibleChanged: {
        if (visible && pending)
            show();
    }

    Component.onCompleted: show()
}
