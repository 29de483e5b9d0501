import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// Variants: primary, secondary (default), soft, teal, ghost.
// Sizes: sm, md (default), lg, icon. `icon` is a symbol or emoji before the label.
Button {
    id: control

    property string variant: "secondary"
    property string size: "md"
    property string iconText: ""
    property bool selected: false
    // Shown on hover; icon-only buttons show their label when this is empty.
    property string tooltip: ""

    readonly property bool iconOnly: size === "icon"
    readonly property real cornerRadius: size === "sm" || size === "icon" ? 12 : 16
    readonly property color fill: {
        switch (variant) {
        case "primary":
            return down ? Qt.darker(Theme.coralStrong, 1.12) : (hovered ? Qt.lighter(Theme.coralStrong, 1.08) : Theme.coralStrong);
        case "soft":
            return down ? Qt.darker(Theme.coralSoft, 1.05) : Theme.coralSoft;
        case "teal":
            return down ? Qt.darker(Theme.tealSoft, 1.05) : Theme.tealSoft;
        case "ghost":
            return hovered || down || selected ? Theme.surface2 : "transparent";
        default:
            return hovered || down ? Theme.surface2 : Theme.surface;
        }
    }
    readonly property color ink: {
        switch (variant) {
        case "primary":
            return Theme.textOnCoral;
        case "soft":
            return Theme.coralStrong;
        case "teal":
            return Theme.tealStrong;
        case "ghost":
            return hovered || selected ? Theme.text : Theme.textMuted;
        default:
            return Theme.text;
        }
    }

    implicitHeight: size === "sm" ? 32 : size === "lg" ? 56 : size === "icon" ? 36 : 40
    implicitWidth: iconOnly ? 36 : Math.max(implicitHeight, implicitContentWidth + leftPadding + rightPadding)
    leftPadding: iconOnly ? 0 : size === "sm" ? 12 : size === "lg" ? 28 : 16
    rightPadding: leftPadding
    topPadding: 0
    bottomPadding: 0
    opacity: enabled ? 1 : 0.5
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    // Made only while hovered: a screen has many buttons and few tips are seen.
    Loader {
        active: control.hovered && (control.tooltip !== "" || (control.iconOnly && control.text !== ""))
        visible: active
        sourceComponent: tipComponent
        onLoaded: {
            item.parent = control;
            item.text = Qt.binding(() => control.tooltip !== "" ? control.tooltip : control.text);
            item.visible = true;
        }
    }

    Component {
        id: shadowComponent

        SoftShadow {
        }
    }

    Component {
        id: tipComponent

        QmToolTip {
        }
    }

    // The label is the content and the icon hangs off it, and the background is the rounded
    // rectangle itself: the software renderer walks every shown item at each frame, and a
    // screen has many buttons.
    contentItem: Text {
        readonly property bool hasIcon: control.iconText !== ""
        readonly property bool hasLabel: !control.iconOnly && control.text !== ""

        // The icon is the only child; an id would make Controls build the content at once.
        leftPadding: hasIcon && !control.iconOnly ? children[0].implicitWidth + (hasLabel ? 8 : 0) : 0
        // Centred as an anchored text would be, which rounds an odd height's half up.
        topPadding: Math.max(0, control.availableHeight / 2 - Math.ceil(contentHeight / 2))
        text: hasLabel ? control.text : ""
        color: control.ink
        font.family: control.size === "lg" ? Theme.displayFamily : Theme.bodyFamily
        font.pixelSize: control.size === "sm" ? Theme.smallSize : control.size === "lg" ? 18 : Theme.bodySize
        font.weight: Font.DemiBold
        elide: Text.ElideRight

        Text {
            visible: parent.hasIcon
            anchors.verticalCenter: parent.verticalCenter
            text: control.iconText
            font.family: Theme.bodyFamily
            font.pixelSize: control.size === "lg" ? 20 : control.size === "sm" ? 14 : 16
            color: control.ink
            width: control.iconOnly ? parent.width : implicitWidth
            horizontalAlignment: Text.AlignHCenter
        }
    }

    background: Rectangle {
        implicitHeight: control.implicitHeight
        radius: control.cornerRadius
        color: control.fill
        border.width: control.variant === "secondary" ? 1 : 0
        border.color: Theme.border

        Behavior on color {
            ColorAnimation {
                duration: Theme.duration(120)
            }
        }

        // Only primary buttons cast a shadow; the others make none at all. It lies under
        // the rectangle.
        Loader {
            z: -1
            anchors.fill: parent
            active: control.variant === "primary" && control.enabled
            visible: active
            sourceComponent: shadowComponent
            onLoaded: item.radius = Qt.binding(() => control.cornerRadius)
        }

        FocusRing {
            visible: control.visualFocus
        }
    }
}
