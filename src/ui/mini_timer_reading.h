#pragma once
// What the mini timer shows for a feed at an instant. Pure, no Qt: the
// window's own clock calls it every second, so the countdown moves between
// feeds.

#include "host/timer_feed.h"
#include "model/time.h"
#include "planning/block_timer.h"

#include <optional>
#include <string>

namespace qm {

struct MiniTimerReading {
    bool active = false; // false: the idle text
    TimerPhase phase = TimerPhase::idle;
    std::string title;
    std::string icon;
    std::string colour;        // a hex colour or a theme token such as "--qm-coral"
    double remaining = 0;      // share of the block still to go, 0..1
    int minutesLeft = 0;       // rounded up, for the disc's label
    std::string countdown;     // "12:30"
    bool numbersShown = false; // the countdown, or the bell's question, is on screen
    bool extendOffered = false;
    int extendMinutes = 0;
    std::string openCommand = "open"; // "wrap" at the bell
    bool operator==(const MiniTimerReading&) const = default;
};

MiniTimerReading readMiniTimer(const std::optional<TimerFeed>& feed, Instant now);

} // namespace qm
