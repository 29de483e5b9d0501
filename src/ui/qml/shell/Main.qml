import QtQuick
import QtQuick.Window
import Quillmoth

Window {
    id: window

    objectName: "mainWindow"
    title: Messages.t("app.name")
    width: WindowSizes.main.width
    height: WindowSizes.main.height
    minimumWidth: WindowSizes.mainMinimum.width
    minimumHeight: WindowSizes.mainMinimum.height
    visible: true
    color: Theme.bg

    Loader {
        id: content

        objectName: "rootContent"
        anchors.fill: parent
        sourceComponent: App.status === "failed" ? errorComponent : App.status === "ready" ? routedComponent : loadingComponent
    }

    Component {
        id: loadingComponent

        LoadingView {}
    }

    Component {
        id: errorComponent

        ErrorView {
            errorText: App.errorText
            dataPath: App.databasePath
            onReloadRequested: App.reload()
        }
    }

    Component {
        id: routedComponent

        RoutedApp {}
    }

    // Hidden or minimised, the screens stop following the clock.
    Binding {
        target: App
        property: "mainShown"
        value: window.visible && window.visibility !== Window.Minimized
    }

    Component.onCompleted: App.startWhenDrawn(window)
}
