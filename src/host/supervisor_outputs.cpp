/*
 * Pure calculations that turn the store's state and a given instant into what the supervisor sends
 * out: alarms, tray status, timer feed, noise and shortcut key. Nothing here reads the clock or
 * keeps anything between calls, so the same state, instant and message lookup give the same
 * answer. The phase from activePhase() decides the noise, while the tray and its alarms come from
 * one timer reading. Settings must be present in the state, since they are dereferenced without a
 * check.
 */
#include "host/supervisor_outputs.h"

#include "planning/block_display.h"
#include "state/application_store.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace qm {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Plain digits for the catalogue's placeholders: 2 not 2.0, 7.5 stays 7.5.
std::string numberText(double value) {
    // The bound keeps the cast inside the range of long long; larger values and NaN take the path
    // below.
    if (value == std::floor(value) && std::abs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char buffer[32];
    // Gives the shortest text that reads back as the same number, with a point in every locale. It
    // adds no terminating zero, so the length comes from the returned pointer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

BlockDisplay displayOf(const StoreState& state, const Block& block, const MessageLookup& t) {
    const BlockDisplayContext context{*state.projects, *state.habits, *state.tasks};
    return blockDisplay(block, context, t);
}

std::string bellBody(const Block& block, const TimerView& view, const MessageLookup& t) {
    if (block.kind == "habit") {
        return t("notify.habitBody", {});
    }
    if (block.kind == "break") {
        return t("notify.breakBody", {});
    }
    // Checked before the minutes are worked out, so a block at its limit is not offered more time.
    // Otherwise 450,000 ms is shown as 7.5.
    if (!view.canExtend) {
        return t("notify.capBody", {});
    }
    const double minutes =
        static_cast<double>(view.nextExtensionMs) / static_cast<double>(msPerMinute);
    return t("notify.bellBody", {{"minutes", numberText(minutes)}});
}

TrayStatus idleTray(const MessageLookup& t) {
    TrayStatus tray;
    tray.tooltip = t("tray.idle", {});
    tray.state = "idle";
    return tray;
}

} // namespace

std::optional<std::string> hexColourOf(const std::string& colour) {
    // Accepts a hash and exactly six hex digits: "#12aBf0" comes back unchanged, while "#fff"
    // gives nothing.
    if (colour.size() != 7 || colour[0] != '#') {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < colour.size(); ++i) {
        // The cast matters because isxdigit is undefined for negative values, which a plain char
        // can hold in non-ASCII text.
        if (!std::isxdigit(static_cast<unsigned char>(colour[i]))) {
            return std::nullopt;
        }
    }
    return colour;
}

AlarmsAndTray alarmsAndTrayFor(const StoreState& state, Instant now, const MessageLookup& t) {
    const Settings& settings = *state.settings;
    const TimerConfig cfg = timerConfig(settings);
    const bool notify = settings.notificationsEnabled;
    // Starts from the idle tray, which stands unless an active block replaces it below.
    AlarmsAndTray out{{}, idleTray(t)};

    if (state.active) {
        const Block& block = state.active->block;
        const BlockTimer& timer = state.active->timer;
        const TimerView view = readTimer(timer, now, cfg);
        const BlockDisplay display = displayOf(state, block, t);
        const auto colour = hexColourOf(display.colour);
        TrayStatus tray;
        tray.label = display.title;
        tray.colour = colour;
        // A timer without a bell instant is shown as paused and gets no wrap-up or bell alarm.
        if (view.bellAt) {
            const Instant bellAt = *view.bellAt;
            const Instant wrapAt = bellAt - static_cast<Instant>(settings.wrapUpMinutes *
                                                                 static_cast<double>(msPerMinute));
            // With a bell at 12:00 and 5 wrap-up minutes the alarm is set for 11:55. Once that
            // moment has passed it is left out, so a refresh at 11:57 sends the bell alarm alone.
            if (block.kind == "work" && wrapAt > now && wrapUpAllowed(timer, cfg)) {
                // The prefix keeps the two alarms of one block apart by id. With notifications off
                // they are still sent, carrying a false flag.
                out.alarms.push_back(
                    {"wrap:" + block.id, wrapAt, t("notify.wrapTitle", {}),
                     t("notify.wrapBody", {{"count", numberText(settings.wrapUpMinutes)}}),
                     notify});
            }
            if (bellAt > now) {
                const std::string title =
                    block.kind == "work" ? t("notify.bellTitle", {})
                                         : t("notify.transitionTitle", {{"title", display.title}});
                out.alarms.push_back(
                    {"bell:" + block.id, bellAt, title, bellBody(block, view, t), notify});
            }
            if (view.phase == TimerPhase::bell) {
                tray.title = display.icon.empty() ? "✓" : display.icon + " ✓";
                tray.tooltip = t("tray.bell", {{"title", display.title}});
                tray.state = "bell";
                tray.progress = 1.0;
            } else {
                // Rounds up, so a running block never reads 0 minutes: 61,000 ms gives 2, 60,000
                // gives 1 and a single millisecond gives 1.
                const auto minutesLeft = (view.remainingMs + msPerMinute - 1) / msPerMinute;
                tray.tooltip = t("tray.running", {{"title", display.title},
                                                  {"minutes", std::to_string(minutesLeft)}});
                // The end instant and total length go out in place of a finished title, so the
                // status need not be sent again each second.
                tray.endsAt = bellAt;
                tray.prefix = display.icon.empty() ? "" : display.icon + " ";
                tray.state = "running";
                tray.totalMs = timerDuration(timer);
            }
        } else {
            tray.title = "⏸";
            tray.tooltip = t("tray.paused", {{"title", display.title}});
            tray.state = "paused";
            // Without an end instant there is nothing to count down, so the progress is sent as a
            // fixed value.
            tray.progress = view.progress;
        }
        out.tray = std::move(tray);
    }

    // Independent of the active block: the reminder is sent while a plan exists, the day is not
    // closed and its end lies ahead.
    if (state.plan && !state.dayClose->closedToday) {
        const Instant end = workEndToday(state);
        if (end > now) {
            out.alarms.push_back(
                {"day-end", end, t("notify.dayEndTitle", {}), t("notify.dayEndBody", {}), notify});
        }
    }
    return out;
}

TimerFeed timerFeedFor(const StoreState& state, const MessageLookup& t) {
    const Settings& settings = *state.settings;
    // Carries the timer and its configuration, not a computed reading. The colour goes in as the
    // display gives it, without the hex check the tray uses.
    TimerFeed feed{std::nullopt, timerConfig(settings), settings.showTimerNumbers};
    if (state.active) {
        const Block& block = state.active->block;
        const BlockDisplay display = displayOf(state, block, t);
        feed.active = TimerFeedActive{block.id,     block.kind,     display.title,
                                      display.icon, display.colour, state.active->timer};
    }
    return feed;
}

TimerPhase activePhase(const StoreState& state, Instant now) {
    return state.active ? currentTimerView(state, now).phase : TimerPhase::idle;
}

std::optional<Instant> nextSupervisorChange(const StoreState& state, Instant now) {
    if (!state.active) {
        if (state.today.empty()) {
            return std::nullopt;
        }
        // With no block the next change is midnight; max() returns now if that has already passed.
        return std::max(now, dayStart(addDays(state.today, 1)));
    }
    const TimerConfig config = timerConfig(*state.settings);
    const TimerView view = currentTimerView(state, now);
    // With 20 minutes left and a 5 minute wrap-up, the next change is 15 minutes away. If wrap-up
    // is not allowed or already due, the bell comes next.
    if (view.phase == TimerPhase::focus && wrapUpAllowed(state.active->timer, config) &&
        view.remainingMs > config.wrapUpMs) {
        return now + view.remainingMs - config.wrapUpMs;
    }
    if (view.phase == TimerPhase::focus || view.phase == TimerPhase::wrapUp) {
        return now + view.remainingMs;
    }
    return std::nullopt;
}

FocusNoise focusNoiseFor(const StoreState& state, Instant now) {
    const Settings& settings = *state.settings;
    const TimerPhase phase = activePhase(state, now);
    const bool plays = settings.focusSound && state.active && state.active->block.kind == "work" &&
                       (phase == TimerPhase::focus || phase == TimerPhase::wrapUp);
    FocusNoise noise;
    // The volume is filled in even when nothing plays; the kind then keeps its default, the same
    // one stop() sends for silence.
    noise.volume = settings.focusSoundVolume;
    if (plays) {
        noise.kind = noiseKindFor(settings.focusSoundKind);
    }
    return noise;
}

std::string shortcutKeyOf(const Settings& settings) {
    // The bar keeps a text in the first place distinct from the same text in the second. It also
    // means the key is never empty, so the supervisor's cleared key always leads to a new
    // registration.
    return settings.hotkeyCapture + "|" + settings.hotkeyStartPause;
}

} // namespace qm
