#pragma once
// What the main window tells the mini timer about the running block. The
// receiver reads the timer itself, so one feed stays valid while it runs; a
// new one is needed only when the timer or the settings change.

#include "host/host_records.h"
#include "planning/block_timer.h"

#include <optional>
#include <string>

namespace qm {

// Channels between the windows.
inline constexpr const char* timerStateChannel = "timer-state";
inline constexpr const char* timerRequestChannel = "timer-request";
inline constexpr const char* timerCommandChannel = "timer-command";
inline constexpr const char* parkingChangedChannel = "parking-changed";
inline constexpr const char* tasksChangedChannel = "tasks-changed";

struct TimerFeedActive {
    std::string blockId;
    std::string kind; // work | habit | break
    std::string title;
    std::string icon;
    std::string colour; // "#rrggbb" or a theme reference such as "var(--qm-sky)"
    BlockTimer timer;
    bool operator==(const TimerFeedActive&) const = default;
};

struct TimerFeed {
    std::optional<TimerFeedActive> active;
    TimerConfig cfg;
    bool showNumbers = true;
    bool operator==(const TimerFeed&) const = default;
};

// {"active": null | {blockId, kind, title, icon, colour, timer}, "cfg": {wrapUpMs,
// capMs, extendMs}, "showNumbers"}; the timer in its stored form.
Json toJson(const TimerFeed& feed);
// Anything malformed (a damaged timer included) reads as no feed.
std::optional<TimerFeed> readTimerFeed(const Json& value);

} // namespace qm
