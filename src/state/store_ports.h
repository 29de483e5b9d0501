#pragma once
// What the store asks of the desktop around it. The store never reaches the
// platform directly, so tests, or a program without a desktop host, can stand
// in for it; the default does nothing.

#include <string>

namespace qm {

class StorePorts {
public:
    virtual ~StorePorts() = default;
    // Brings the main window to the front.
    virtual void showMainWindow() {}
    virtual void showMiniTimer() {}
    // One of the synthesised sounds ("success", "pop", "chime", "soft") at a
    // volume between 0 and 1. May throw when there is no audio output; the
    // store swallows that, a missing sound never fails an action.
    virtual void playSound(const std::string& name, double volume) {
        (void)name;
        (void)volume;
    }
};

} // namespace qm
