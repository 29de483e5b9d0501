import QtQuick
import Quillmoth

// The places the shell leads to, in the order of their Control+number keys,
// and which of them the current address belongs to. The shell, its sidebar
// and its tab bar each hold one.
QtObject {
    readonly property var items: [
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
    // Folded together under "Organise" in the sidebar.
    readonly property var organiseKeys: ["projects", "tasks", "habits"]
    // The places that fit the narrow window's tab bar.
    readonly property var tabKeys: ["today", "plan", "projects", "tasks", "habits", "parking", "settings"]
    readonly property string path: App.router.path

    function item(key: string) {
        return items.find(place => place.key === key);
    }

    function isCurrent(placePath: string) {
        if (placePath === "/")
            return path === "/";
        return path === placePath || path.startsWith(placePath + "/");
    }

    // The place's Control+number key, for screen readers.
    function shortcutDescription(key: string) {
        const number = items.indexOf(item(key)) + 1;
        return "Control+" + number + " Meta+" + number;
    }

    function goTo(number: int) {
        App.router.navigate(items[number - 1].path);
    }
}
