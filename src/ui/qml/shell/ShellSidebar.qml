pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The wide window's sidebar: the wordmark, every place with the Organise
// group that folds three of them away, and at the foot the running block,
// capture and help.
Rectangle {
    id: sidebar

    readonly property NavPlaces places: NavPlaces {
    }
    // Read once when the sidebar first appears; only the toggle changes it.
    property bool organiseOpen: true
    // Where the Organise group begins among the places.
    readonly property int groupStart: places.items.findIndex(place => place.key === places.organiseKeys[0])
    readonly property bool organiseHighlighted: !organiseOpen && places.organiseKeys.some(key => places.isCurrent(places.item(key).path))

    objectName: "sidebar"
    width: 240
    color: Theme.surface

    function toggleOrganise() {
        organiseOpen = !organiseOpen;
        LocalSettings.setValue("qm.nav.organiseOpen", organiseOpen ? "1" : "0");
    }

    Component.onCompleted: organiseOpen = LocalSettings.value("qm.nav.organiseOpen") !== "0"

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

            // The places before the Organise group, its toggle, then the group and the rest:
            // each entry sits in the column itself, with no wrapper of its own.
            Repeater {
                model: sidebar.places.items.slice(0, sidebar.groupStart)
                delegate: placeLink
            }

            NavLink {
                id: organiseToggle

                objectName: "organiseToggle"
                width: navColumn.width
                isLink: false
                iconText: "📁"
                text: Messages.t("nav.organise")
                trailing: sidebar.organiseOpen ? "▾" : "▸"
                current: sidebar.organiseHighlighted
                Accessible.description: Messages.t("nav.organiseToggle")
                Accessible.checkable: true
                Accessible.checked: sidebar.organiseOpen
                onClicked: sidebar.toggleOrganise()

                QmToolTip {
                    visible: organiseToggle.hovered
                    delay: 600
                    text: Messages.t("nav.organiseToggle")
                }
            }

            Repeater {
                model: sidebar.places.items.slice(sidebar.groupStart)
                delegate: placeLink
            }
        }
    }

    Component {
        id: placeLink

        NavLink {
            required property var modelData
            readonly property bool inGroup: sidebar.places.organiseKeys.includes(modelData.key)

            objectName: "nav-" + modelData.key
            visible: !inGroup || sidebar.organiseOpen
            width: navColumn.width
            indented: inGroup
            iconText: modelData.icon
            text: Messages.t("nav." + modelData.key)
            current: sidebar.places.isCurrent(modelData.path)
            count: modelData.key === "parking" ? StoreBridge.parkingOpen : 0
            Accessible.description: sidebar.places.shortcutDescription(modelData.key)
            onClicked: App.router.navigate(modelData.path)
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
            width: footer.width
            bottomInset: 0
        }

        Item {
            width: 1
            height: StoreBridge.hasActive ? 6 : 0
        }

        NavLink {
            objectName: "captureButton"
            width: footer.width
            isLink: false
            iconText: "💬"
            text: Messages.t("nav.capture")
            keyCap: StoreBridge.hotkeyCapture
            onClicked: StoreBridge.showCapture()
        }

        NavLink {
            objectName: "helpLink"
            width: footer.width
            iconText: "🛟"
            text: Messages.t("nav.help")
            keyCap: "F1"
            current: sidebar.places.isCurrent("/help")
            onClicked: App.router.navigate("/help")
        }
    }
}
