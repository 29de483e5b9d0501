#pragma once
// The host's shared state: written by the command handlers on the GUI thread,
// read and trimmed by the alarm ticker thread. One mutex guards everything but
// the window flags, which the ticker reads without waiting for the GUI thread.

#include "host/host_records.h"
#include "native/tray_status_text.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// What was last pushed to the desktop, so the ticker pushes only changes.
// An empty optional is the "forget it" marker that no computed value equals.
struct ShownOutputs {
    std::optional<std::string> trayTitle = std::string();
    std::string windowTitle; // a computed window title is never empty
    std::optional<ProgressOutput> progress = ProgressOutput{};
};

struct NativeState {
    std::mutex mutex;
    // Guarded by mutex.
    TrayStatus status;
    std::vector<Alarm> pendingAlarms;
    ShownOutputs shown;
    bool closeToTaskbar = false;

    // Kept current by the GUI thread from the main window's own events.
    std::atomic<bool> mainWindowVisible{false};
    std::atomic<bool> mainWindowFocused{false};
};

// schedule_alarms: the new list replaces the old one, due or not.
void replaceAlarms(NativeState& state, std::vector<Alarm> alarms);

// set_tray_status: stores the status and forgets what was shown, so the next
// tick pushes all three outputs again. underLock runs while the mutex is held
// (the GUI side sets the tooltip there).
void storeTrayStatus(NativeState& state, TrayStatus status,
                     const std::function<void(const TrayStatus&)>& underLock = {});

} // namespace qm
