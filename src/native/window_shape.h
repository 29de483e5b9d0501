#pragma once
// The one place that says how large each of the three windows is and how it
// behaves. The native host applies it; the main window's QML reads its size
// from here too, so a window built without the host opens the same.

#include <string>

namespace qm {

struct WindowShape {
    int width = 0;
    int height = 0;
    int minWidth = 0;
    int minHeight = 0;
    bool centred = false;
    bool resizable = false;
    bool decorated = false;
    bool alwaysOnTop = false;
    bool allWorkspaces = false;
    bool hiddenFromTaskbar = false;
    bool visibleAtStart = false;
};

// "main" 1100x760 (at least 380x560), "mini" 240x132, "capture" 560x132;
// any other label is the main window's shape.
WindowShape windowShapeFor(const std::string& label);

} // namespace qm
