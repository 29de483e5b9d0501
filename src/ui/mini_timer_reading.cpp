/*
 * Turns a timer feed and an instant into display values, leaving phase and progress to readTimer;
 * without an active block the default reading is returned.
 */
#include "ui/mini_timer_reading.h"

#include "planning/block_timer.h"

namespace qm {
namespace {

// Feeds may name a theme colour as "var(--qm-teal)"; the view resolves bare tokens.
std::string bareToken(const std::string& colour) {
    const std::string open = "var(";
    // "var(--qm-teal)" has 14 characters, so substr(4, 9) gives "--qm-teal"; a text without the
    // closing bracket is returned unchanged.
    if (colour.rfind(open, 0) == 0 && colour.size() > open.size() && colour.back() == ')') {
        return colour.substr(open.size(), colour.size() - open.size() - 1);
    }
    return colour;
}

} // namespace

MiniTimerReading readMiniTimer(const std::optional<TimerFeed>& feed, Instant now) {
    MiniTimerReading reading;
    if (!feed || !feed->active) {
        return reading;
    }
    const TimerFeedActive& block = *feed->active;
    const TimerView view = readTimer(block.timer, now, feed->cfg);
    const bool bell = view.phase == TimerPhase::bell;
    reading.active = true;
    reading.phase = view.phase;
    reading.title = block.title;
    reading.icon = block.icon;
    reading.colour = bareToken(block.colour);
    reading.remaining = 1 - view.progress;
    // Adding a minute less 1 ms rounds the division up: 61000 ms gives 120999 / 60000 = 2, and 0
    // ms stays 0.
    reading.minutesLeft = static_cast<int>((view.remainingMs + msPerMinute - 1) / msPerMinute);
    reading.countdown = formatCountdown(static_cast<double>(view.remainingMs));
    // At the bell this is true even when the feed has numbers switched off.
    reading.numbersShown = feed->showNumbers || bell;
    reading.extendOffered = view.canExtend && (bell || view.phase == TimerPhase::wrapUp);
    reading.extendMinutes = static_cast<int>(view.nextExtensionMs / msPerMinute);
    reading.openCommand = bell ? "wrap" : "open";
    return reading;
}

} // namespace qm
