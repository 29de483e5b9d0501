import QtQuick
import QtQuick.Window
import Quillmoth

// The frame around every screen inside the shell: a sidebar on wide windows,
// a header and a bottom tab bar on narrow ones, the routed screen in the main
// region, the overlays, and the window's own keys.
Item {
    id: shell

    signal drawingFailed(string message)

    readonly property bool wide: width >= Theme.wideBreakpoint
    // Each ask for the shortcut list counts one up; the dialog opens on every change.
    property int shortcutAsks: 0

    objectName: "appShell"

    NavPlaces {
        id: navPlaces
    }

    ShellKeys {
        window: shell.Window.window
        path: navPlaces.path
        onGoTo: number => navPlaces.goTo(number)
        onHelp: App.router.navigate("/help")
        onShortcuts: {
            shell.shortcutAsks += 1;
            shortcuts.active = true;
        }
        onCapture: StoreBridge.showCapture()
        onTogglePause: StoreBridge.togglePause()
    }

    // First in the tab order; shows itself only while it has the focus.
    QmButton {
        id: skipLink

        objectName: "skipToContent"
        z: 100
        x: activeFocus ? 12 : -width - 100
        y: 12
        variant: "primary"
        text: Messages.t("nav.skipToContent")
        // Off-screen, what it draws stays out of the scene until it has the focus.
        contentItem.visible: activeFocus
        background.visible: activeFocus
        Accessible.role: Accessible.Link
        onClicked: mainRegion.forceActiveFocus(Qt.OtherFocusReason)
    }

    // The sidebar, or the header and tab bar, are made only for the width that shows them.
    Loader {
        id: sidebar

        active: shell.wide
        visible: active
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        sourceComponent: Component {
            ShellSidebar {
            }
        }
    }

    Loader {
        id: header

        active: !shell.wide
        visible: active
        anchors.left: parent.left
        anchors.right: parent.right
        height: active ? 56 : 0
        sourceComponent: Component {
            ShellHeader {
            }
        }
    }

    FocusScope {
        id: mainRegion

        objectName: "main"
        anchors.left: shell.wide ? sidebar.right : parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: tabBar.top
        activeFocusOnTab: false
        Accessible.role: Accessible.Pane

        ScreenHost {
            anchors.fill: parent
            onDrawingFailed: message => shell.drawingFailed(message)
        }
    }

    Loader {
        id: tabBar

        active: !shell.wide
        visible: active
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: active ? 60 : 0
        sourceComponent: Component {
            ShellTabBar {
            }
        }
    }

    // Made while there is a moment to show.
    Loader {
        anchors.fill: parent
        z: 50
        active: StoreBridge.hasMoment
        visible: active
        sourceComponent: toastComponent
        onLoaded: item.narrow = Qt.binding(() => !shell.wide)
    }

    Component {
        id: toastComponent

        Item {
            id: toastHolder

            property bool narrow: false

            MomentToast {
                narrow: toastHolder.narrow
                shown: StoreBridge.hasMoment
                pose: StoreBridge.momentPose
                textKey: StoreBridge.momentText
                params: StoreBridge.momentParams
                confetti: StoreBridge.momentConfetti
                momentKey: StoreBridge.momentKey
                onDismissed: StoreBridge.dismissMoment()
            }
        }
    }

    // Made the first time it is asked for; a Loader holds items, so the dialog sits in one.
    Loader {
        id: shortcuts

        active: false
        sourceComponent: shortcutsComponent
        onLoaded: item.asks = Qt.binding(() => shell.shortcutAsks)
    }

    Component {
        id: shortcutsComponent

        Item {
            property int asks: 0

            onAsksChanged: shortcutsDialog.open()

            ShortcutsDialog {
                id: shortcutsDialog
            }
        }
    }

    SessionPlannerDialog {
    }

    // Made only while there is time away to settle; a Loader holds items, so it sits in one.
    Loader {
        active: Day.awayGapMs > 0
        visible: active
        sourceComponent: Component {
            Item {
                AwayDialog {
                }
            }
        }
    }

    ActionErrorBanner {
    }
}
