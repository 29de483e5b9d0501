import QtQuick
import Quillmoth

// The routed screens inside the error boundary: a screen that cannot be drawn
// turns the whole area into the error view until the user reloads.
Item {
    id: routed

    objectName: "routedApp"

    // The theme and motion settings reach the whole window from here.
    Binding {
        target: Theme
        property: "themeSetting"
        value: StoreBridge.theme
    }

    Binding {
        target: Theme
        property: "motionSetting"
        value: StoreBridge.motion
    }

    Loader {
        anchors.fill: parent
        sourceComponent: App.drawingError !== "" ? boundaryError : (App.router.inShell ? shellComponent : bareComponent)
    }

    Component {
        id: boundaryError

        ErrorView {
            errorText: App.drawingError
            dataPath: App.databasePath
            onReloadRequested: App.reload()
        }
    }

    Component {
        id: shellComponent

        AppShell {
            onDrawingFailed: message => App.reportDrawingError(message)
        }
    }

    Component {
        id: bareComponent

        ScreenHost {
            onDrawingFailed: message => App.reportDrawingError(message)
        }
    }

    // The in-window boxes are made only when the window runs without the desktop host.
    Loader {
        anchors.fill: parent
        z: 100
        active: App.platformKind === "web"
        sourceComponent: Component {
            WebOverlays {
            }
        }
    }
}
