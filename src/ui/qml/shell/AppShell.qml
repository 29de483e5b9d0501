import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Quillmoth

// The frame around every screen inside the shell: a sidebar on wide windows,
// a header and a bottom tab bar on narrow ones, the routed screen in the main
// region, the overlays, and the window's own keys.
Item {
    id: shell

    signal drawingFailed(string message)

    readonly property var navItems: [
        { "path": "/", "key": "today", "icon": "🏠" },
        { "path": "/plan", "key": "plan", "icon": "📅" },
        { "path": "/projects", "key": "projects", "icon": "🗂️" },
        { "path": "/tasks", "key": "tasks", "icon": "☑️" },
        { "path": "/habits", "key": "habits", "icon": "🌱" },
        { "path": "/calendar", "key": "calendar", "icon": "🗓️" },
        { "path": "/parking", "key": "parking", "icon": "🅿️" },
        { "path": "/summary", "key": "summary", "icon": "✨" },
        { "path": "/settings", "key": "settings", "icon": "⚙️" }
    ]
    readonly property var organiseKeys: ["projects", "tasks", "habits"]
    readonly property var tabKeys: ["today", "plan", "projects", "tasks", "habits", "parking", "settings"]
    readonly property bool wide: width >= Theme.wideBreakpoint
    readonly property string path: App.router.path
    // Read once when the sidebar first appears; only the toggle changes it.
    property bool organiseOpen: true
    readonly property bool organiseHighlighted: !organiseOpen && organiseKeys.some(key => isCurrent(navItem(key).path))

    objectName: "appShell"

    function navItem(key) {
        return navItems.find(item => item.key === key);
    }

    function isCurrent(itemPath) {
        if (itemPath === "/")
            return path === "/";
        return path === itemPath || path.startsWith(itemPath + "/");
    }

    function goTo(number) {
        App.router.navigate(navItems[number - 1].path);
    }

    function toggleOrganise() {
        organiseOpen = !organiseOpen;
        LocalSettings.setValue("qm.nav.organiseOpen", organiseOpen ? "1" : "0");
    }

    function shortcutDescription(number) {
        return "Control+" + number + " Meta+" + number;
    }

    Component.onCompleted: organiseOpen = LocalSettings.value("qm.nav.organiseOpen") !== "0"

    ShellKeys {
        window: shell.Window.window
        path: shell.path
        onGoTo: number => shell.goTo(number)
        onHelp: App.router.navigate("/help")
        onShortcuts: shortcutsDialog.open()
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
        Accessible.role: Accessible.Link
        onClicked: mainRegion.forceActiveFocus(Qt.OtherFocusReason)
    }

    Rectangle {
        id: sidebar

        objectName: "sidebar"
        visible: shell.wide
        width: 240
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        color: Theme.surface

        Rectangle {
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: Theme.border
        }

        Wordmark {
            id: wordmark

            x: 20
            y: 22
            size: 26
        }

        Flickable {
            id: navScroll

            anchors.top: wordmark.bottom
            anchors.topMargin: 20
            anchors.bottom: footer.top
            anchors.bottomMargin: 8
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            contentHeight: navColumn.implicitHeight
            clip: contentHeight > height
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: navColumn

                objectName: "mainNavigation"
                width: parent.width
                spacing: 2
                Accessible.role: Accessible.Grouping
                Accessible.name: Messages.t("nav.main")

                Repeater {
                    model: shell.navItems

                    delegate: Column {
                        id: entry

                        required property var modelData
                        required property int index
                        readonly property bool inGroup: shell.organiseKeys.includes(modelData.key)

                        width: navColumn.width
                        spacing: 2

                        NavLink {
                            id: organiseToggle

                            objectName: "organiseToggle"
                            visible: entry.modelData.key === "projects"
                            width: parent.width
                            isLink: false
                            iconText: "📁"
                            text: Messages.t("nav.organise")
                            trailing: shell.organiseOpen ? "▾" : "▸"
                            current: shell.organiseHighlighted
                            Accessible.description: Messages.t("nav.organiseToggle")
                            Accessible.checkable: true
                            Accessible.checked: shell.organiseOpen
                            onClicked: shell.toggleOrganise()

                            QmToolTip {
                                visible: organiseToggle.hovered
                                delay: 600
                                text: Messages.t("nav.organiseToggle")
                            }
                        }

                        NavLink {
                            objectName: "nav-" + entry.modelData.key
                            visible: !entry.inGroup || shell.organiseOpen
                            width: parent.width
                            indented: entry.inGroup
                            iconText: entry.modelData.icon
                            text: Messages.t("nav." + entry.modelData.key)
                            current: shell.isCurrent(entry.modelData.path)
                            count: entry.modelData.key === "parking" ? StoreBridge.parkingOpen : 0
                            Accessible.description: shell.shortcutDescription(entry.index + 1)
                            onClicked: App.router.navigate(entry.modelData.path)
                        }
                    }
                }
            }
        }

        Column {
            id: footer

            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 4

            ActiveBlockChip {
                width: parent.width
                bottomInset: 0
            }

            Item {
                width: 1
                height: StoreBridge.hasActive ? 6 : 0
            }

            NavLink {
                objectName: "captureButton"
                width: parent.width
                isLink: false
                iconText: "💬"
                text: Messages.t("nav.capture")
                keyCap: StoreBridge.hotkeyCapture
                onClicked: StoreBridge.showCapture()
            }

            NavLink {
                objectName: "helpLink"
                width: parent.width
                iconText: "🛟"
                text: Messages.t("nav.help")
                keyCap: "F1"
                current: shell.isCurrent("/help")
                onClicked: App.router.navigate("/help")
            }
        }
    }

    Rectangle {
        id: header

        objectName: "narrowHeader"
        visible: !shell.wide
        anchors.left: parent.left
        anchors.right: parent.right
        height: visible ? 56 : 0
        color: Theme.surface

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.border
        }

        AppIconTile {
            id: headerTile

            x: 16
            anchors.verticalCenter: parent.verticalCenter
            size: 30
        }

        ActiveBlockChip {
            compact: true
            anchors.left: headerTile.right
            anchors.leftMargin: 10
            anchors.right: headerButtons.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
        }

        Row {
            id: headerButtons

            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            QmButton {
                objectName: "headerHelp"
                variant: "ghost"
                size: "icon"
                iconText: "🛟"
                text: Messages.t("nav.help")
                Accessible.role: Accessible.Link
                onClicked: App.router.navigate("/help")
            }

            QmButton {
                objectName: "headerCapture"
                variant: "ghost"
                size: "icon"
                iconText: "💬"
                text: Messages.t("nav.capture")
                onClicked: StoreBridge.showCapture()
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

    Rectangle {
        id: tabBar

        objectName: "tabBar"
        visible: !shell.wide
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: visible ? 60 : 0
        color: Theme.surface
        Accessible.role: Accessible.Grouping
        Accessible.name: Messages.t("nav.main")

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.border
        }

        Row {
            anchors.fill: parent
            anchors.topMargin: 1

            Repeater {
                model: shell.tabKeys

                delegate: Button {
                    id: tab

                    required property string modelData
                    readonly property var item: shell.navItem(modelData)
                    readonly property bool current: shell.isCurrent(item.path)

                    objectName: "tab-" + modelData
                    width: tabBar.width / shell.tabKeys.length
                    height: tabBar.height - 1
                    padding: 0
                    text: Messages.t("nav." + modelData)
                    Accessible.role: Accessible.Link
                    Accessible.name: text
                    Accessible.description: shell.shortcutDescription(shell.navItems.indexOf(item) + 1)
                    onClicked: App.router.navigate(item.path)

                    contentItem: Column {
                        spacing: 2
                        topPadding: 8

                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: tab.item.icon
                            font.family: Theme.bodyFamily
                            font.pixelSize: 18
                            opacity: tab.current ? 1 : 0.75
                        }

                        Text {
                            width: tab.width - 4
                            anchors.horizontalCenter: parent.horizontalCenter
                            horizontalAlignment: Text.AlignHCenter
                            text: tab.text
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 9
                            elide: Text.ElideRight
                            color: tab.current ? Theme.coralStrong : Theme.textMuted
                            font.family: Theme.bodyFamily
                            font.pixelSize: 11
                            font.weight: tab.current ? Font.Bold : Font.DemiBold
                        }
                    }

                    background: Rectangle {
                        color: "transparent"

                        FocusRing {
                            visible: tab.visualFocus
                            target: parent
                        }
                    }
                }
            }
        }
    }

    MomentToast {
        narrow: !shell.wide
        shown: StoreBridge.hasMoment
        pose: StoreBridge.momentPose
        textKey: StoreBridge.momentText
        params: StoreBridge.momentParams
        confetti: StoreBridge.momentConfetti
        momentKey: StoreBridge.momentKey
        onDismissed: StoreBridge.dismissMoment()
    }

    ShortcutsDialog {
        id: shortcutsDialog
    }

    SessionPlannerDialog {
    }

    AwayDialog {
    }

    ActionErrorBanner {
    }
}
