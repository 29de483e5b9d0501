import QtQuick
import QtQuick.Window
import Quillmoth

Window {
    id: window

    property Item focusWhileHidden: null

    objectName: "mainWindow"
    title: Messages.t("app.name")
    width: WindowSizes.main.width
    height: WindowSizes.main.height
    minimumWidth: WindowSizes.mainMinimum.width
    minimumHeight: WindowSizes.mainMinimum.height
    visible: true
    color: Theme.bg

    // Every view loads by address: the first frame waits only for the loading view, and the
    // screens' types are read once the boot has ended.
    Loader {
        id: content

        objectName: "rootContent"
        anchors.fill: parent
        source: App.status === "failed" ? "ErrorView.qml" : App.status === "ready" ? "RoutedApp.qml" : "LoadingView.qml"
        onLoaded: {
            if (App.status !== "failed")
                return;
            item.errorText = Qt.binding(() => App.errorText);
            item.dataPath = Qt.binding(() => App.databasePath);
            item.reloadRequested.connect(App.reload);
        }
    }

    // Hidden or minimised, the screens stop following the clock.
    Binding {
        target: App
        property: "mainShown"
        value: window.visible && window.visibility !== Window.Minimized
    }

    // A field keeping the keyboard in a hidden window blinks its cursor all day; the focus
    // steps aside while hidden and comes back when the window does.
    onVisibleChanged: {
        if (!visible) {
            focusWhileHidden = activeFocusItem;
            if (activeFocusItem)
                activeFocusItem.focus = false;
        } else if (focusWhileHidden) {
            focusWhileHidden.forceActiveFocus();
            focusWhileHidden = null;
        }
    }

    Component.onCompleted: App.startWhenDrawn(window)
}
