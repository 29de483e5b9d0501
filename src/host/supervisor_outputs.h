#pragma once
// What the main window tells the host about the running block, computed from
// the store's state alone: the alarm list, the tray status, the mini-timer
// feed and the background noise. Pure, so every edge can be tested on a fake
// clock; the texts come through the lookup the caller passes in.

#include "host/host_records.h"
#include "host/timer_feed.h"
#include "model/time.h"
#include "planning/sound_synthesis.h"
#include "state/store_state.h"

#include <optional>
#include <string>
#include <vector>

namespace qm {

struct AlarmsAndTray {
    std::vector<Alarm> alarms;
    TrayStatus tray;
    bool operator==(const AlarmsAndTray&) const = default;
};

// Wrap-up and bell alarms of the running block, the day-end alarm while today
// has an open plan, and the tray status of the block (or idle).
AlarmsAndTray alarmsAndTrayFor(const StoreState& state, Instant now, const MessageLookup& t);

// The running block for the mini timer; its colour exactly as displayed.
TimerFeed timerFeedFor(const StoreState& state, const MessageLookup& t);

struct FocusNoise {
    std::optional<NoiseKind> kind; // none: silence
    double volume = 0;
    bool operator==(const FocusNoise&) const = default;
};

// Noise only while a work block is in focus or wrap-up and the setting is on.
FocusNoise focusNoiseFor(const StoreState& state, Instant now);

// The phase the running block is in, idle without one.
TimerPhase activePhase(const StoreState& state, Instant now);

// The next instant at which the supervisor's tick could find something to do without the
// store changing: the running block's next phase, or the next local midnight while no block
// runs. None while a block is paused or past its bell: only a store change moves those on.
std::optional<Instant> nextSupervisorChange(const StoreState& state, Instant now);

// "#" and exactly six hexadecimal digits; theme references give none.
std::optional<std::string> hexColourOf(const std::string& colour);

// Both shortcut texts in one, so a change of either is one change.
std::string shortcutKeyOf(const Settings& settings);

} // namespace qm
