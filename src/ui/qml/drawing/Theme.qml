pragma Singleton
import QtQuick
import Quillmoth

// Colour tokens of both themes, fonts, metrics and motion. Screens refer to
// tokens by name; resolve() turns a stored reference such as "--qm-coral"
// into a colour. The route host sets themeSetting and motionSetting from the
// settings; "system" follows the desktop live.
QtObject {
    id: theme

    property string themeSetting: "system"
    property string motionSetting: "system"

    readonly property bool dark: themeSetting === "dark" || (themeSetting !== "light" && Appearance.systemDark)
    readonly property bool reducedMotion: motionSetting === "reduced" || (motionSetting !== "full" && Appearance.systemReducedMotion)

    readonly property var light: ({
            "--qm-bg": "#fcf5e8",
            "--qm-surface": "#fffdf8",
            "--qm-surface-2": "#f6ecda",
            "--qm-border": "#eadcc4",
            "--qm-text": "#2b2326",
            "--qm-text-muted": "#6b5f62",
            "--qm-coral": "#ff6b61",
            "--qm-coral-strong": "#b8323d",
            "--qm-coral-soft": "#ffe3dc",
            "--qm-on-coral": "#ffffff",
            "--qm-teal": "#2a9d8f",
            "--qm-teal-strong": "#1d7268",
            "--qm-teal-soft": "#d7efe9",
            "--qm-sun": "#f4b740",
            "--qm-sun-soft": "#fdf0cf",
            "--qm-focus": "#1d7268"
        })
    readonly property var darkTokens: ({
            "--qm-bg": "#1c1719",
            "--qm-surface": "#251f21",
            "--qm-surface-2": "#2f282a",
            "--qm-border": "#3d3436",
            "--qm-text": "#f6eee6",
            "--qm-text-muted": "#b6a8a6",
            "--qm-coral": "#ff7b70",
            "--qm-coral-strong": "#ff8a80",
            "--qm-coral-soft": "#45282a",
            "--qm-on-coral": "#1c1719",
            "--qm-teal": "#5cc8bb",
            "--qm-teal-strong": "#7fd8cc",
            "--qm-teal-soft": "#1d3936",
            "--qm-sun": "#f6c35e",
            "--qm-sun-soft": "#3d331f",
            "--qm-focus": "#7fd8cc"
        })
    readonly property var tokens: dark ? darkTokens : light

    function resolve(value) {
        if (typeof value === "string" && value.startsWith("--qm-"))
            return tokens[value] !== undefined ? tokens[value] : "transparent";
        return value;
    }

    readonly property color bg: tokens["--qm-bg"]
    readonly property color surface: tokens["--qm-surface"]
    readonly property color surface2: tokens["--qm-surface-2"]
    readonly property color border: tokens["--qm-border"]
    readonly property color text: tokens["--qm-text"]
    readonly property color textMuted: tokens["--qm-text-muted"]
    readonly property color coral: tokens["--qm-coral"]
    readonly property color coralStrong: tokens["--qm-coral-strong"]
    readonly property color coralSoft: tokens["--qm-coral-soft"]
    readonly property color textOnCoral: tokens["--qm-on-coral"]
    readonly property color teal: tokens["--qm-teal"]
    readonly property color tealStrong: tokens["--qm-teal-strong"]
    readonly property color tealSoft: tokens["--qm-teal-soft"]
    readonly property color sun: tokens["--qm-sun"]
    readonly property color sunSoft: tokens["--qm-sun-soft"]
    readonly property color focus: tokens["--qm-focus"]

    // The two shadow layers: 0 1px 2px and 0 4px 16px.
    readonly property color shadowNear: dark ? Qt.rgba(0, 0, 0, 0x4d / 255) : Qt.rgba(0x3c / 255, 0x1e / 255, 0x14 / 255, 0x0f / 255)
    readonly property color shadowFar: dark ? Qt.rgba(0, 0, 0, 0x40 / 255) : Qt.rgba(0x3c / 255, 0x1e / 255, 0x14 / 255, 0x0f / 255)

    readonly property string bodyFamily: Appearance.bodyFamily
    readonly property string displayFamily: Appearance.displayFamily

    readonly property int radius: 16
    readonly property int radiusSmall: 12
    readonly property int bodySize: 15
    readonly property int smallSize: 13
    readonly property int h1Size: 30
    readonly property int h2Size: 20
    readonly property int h3Size: 17
    readonly property int wideBreakpoint: 768

    // For screens that leave decoration out entirely (the wins confetti).
    function prefersReducedMotion() {
        return reducedMotion;
    }

    // Every animation takes this: under reduced motion it ends at once.
    function duration(ms) {
        return reducedMotion ? 0 : ms;
    }
}
