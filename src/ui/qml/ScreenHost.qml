import QtQuick
import Quillmoth

// Draws the router's current screen. Creation goes through the component so
// that a screen which fails to build reports its error instead of going blank.
Item {
    id: host

    property Item current: null

    signal drawingFailed(string message)

    objectName: "screenHost"

    function show() {
        if (current) {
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
    }

    Connections {
        target: App.router

        function onChanged() {
            host.show();
        }
    }

    Component.onCompleted: show()
}
