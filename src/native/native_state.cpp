/*
 * Replaces the pending alarms or the tray status in the shared state, each in one step under its
 * mutex.
 */
#include "native/native_state.h"

namespace qm {

void replaceAlarms(NativeState& state, std::vector<Alarm> alarms) {
    const std::lock_guard lock(state.mutex);
    state.pendingAlarms = std::move(alarms);
}

void storeTrayStatus(NativeState& state, TrayStatus status,
                     const std::function<void(const TrayStatus&)>& underLock) {
    const std::lock_guard lock(state.mutex);
    // Must run before the move below, while status still holds its text.
    if (underLock)
        underLock(status);
    state.status = std::move(status);
    state.shown.trayTitle.reset();
    state.shown.windowTitle.clear();
    state.shown.progress.reset();
}

} // namespace qm
