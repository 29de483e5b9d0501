pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// The narrow window's bottom tab bar: the places that fit, icon over label.
Rectangle {
    id: tabBar

    readonly property NavPlaces places: NavPlaces {
    }

    objectName: "tabBar"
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
            model: tabBar.places.tabKeys

            delegate: Button {
                id: tab

                required property string modelData
                readonly property var place: tabBar.places.item(modelData)
                readonly property bool current: tabBar.places.isCurrent(place.path)

                objectName: "tab-" + modelData
                width: tabBar.width / tabBar.places.tabKeys.length
                height: tabBar.height - 1
                padding: 0
                text: Messages.t("nav." + modelData)
                Accessible.role: Accessible.Link
                Accessible.name: text
                Accessible.description: tabBar.places.shortcutDescription(modelData)
                onClicked: App.router.navigate(place.path)

                contentItem: Column {
                    spacing: 2
                    topPadding: 8

                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tab.place.icon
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
                    }
                }
            }
        }
    }
}
