/*
 * Models a block's countdown as a plain value: operations return a changed copy, or nothing when
 * the timer's status does not permit the step. The current time is passed in, and elapsed time is
 * worked out from the start, a reference time and the paused total, so nothing has to tick and a
 * timer read back from JSON simply carries on. readTimer turns that state into the phase and
 * figures to display. Sums of times use saturating helpers.
 */
#include "planning/block_timer.h"

#include "model/bounded_numbers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace qm {

namespace {

bool isLive(const BlockTimer& t) {
    return t.status == "running" || t.status == "paused";
}

// For example, 1.5 minutes become 90000 ms.
std::int64_t minutesToMs(double minutes) {
    return roundHalfUp(minutes * static_cast<double>(msPerMinute));
}

// Resume without the "was it really paused" check, for operations that must
// leave no open pause behind.
BlockTimer closePause(BlockTimer t, Instant now) {
    // Paused at 1000 and closed at 61000, the total grows by 60000. A clock set back during the
    // pause gives a negative span, which counts as 0.
    if (t.status == "paused" && t.pausedAt) {
        t.pausedTotalMs =
            satAdd(t.pausedTotalMs, std::max<std::int64_t>(0, satSub(now, *t.pausedAt)));
    }
    // Set whatever the status was, so callers must rule out idle and ended timers first or they
    // would start running.
    t.status = "running";
    t.pausedAt.reset();
    return t;
}

// An absent value is written as null rather than left out, because readStoredTimer treats a
// missing key as an error.
Json orNull(const std::optional<std::string>& v) {
    return v ? Json(*v) : Json(nullptr);
}
Json orNull(const std::optional<Instant>& v) {
    return v ? Json(*v) : Json(nullptr);
}

// Readers for one stored key: false when the key is missing or holds a value
// of the wrong type.
bool readMs(const Json& obj, const char* key, std::int64_t& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
        return false;
    }
    // Integers are read directly, since a detour through double would lose precision in large
    // values.
    if (it->is_number_integer()) {
        out = it->get<std::int64_t>();
        return true;
    }
    if (it->is_number_float()) {
        out = roundHalfUp(it->get<double>());
        return true;
    }
    return false;
}

bool readOptionalMs(const Json& obj, const char* key, std::optional<Instant>& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
        return false;
    }
    // Null is a valid value but does not clear out, so the caller must pass it in empty.
    if (it->is_null()) {
        return true;
    }
    std::int64_t v = 0;
    if (!readMs(obj, key, v)) {
        return false;
    }
    out = v;
    return true;
}

bool readText(const Json& obj, const char* key, std::string& out) {
    const auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) {
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool readOptionalText(const Json& obj, const char* key, std::optional<std::string>& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
        return false;
    }
    if (it->is_null()) {
        return true;
    }
    if (!it->is_string()) {
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool inRange(std::int64_t v, std::int64_t lo, std::int64_t hi) {
    return v >= lo && v <= hi;
}

// An absent time passes; whether one is required is decided in numbersInRange.
bool instantInRange(const std::optional<Instant>& at) {
    return !at || inRange(*at, minStoredInstant, maxStoredInstant);
}

bool numbersInRange(const BlockTimer& t) {
    const bool idle = t.status == "idle";
    // Without a start timerElapsed would stay at 0, so a timer that is not idle must have one.
    if (!idle && !t.startedAt) {
        return false;
    }
    // Only an idle timer may have a planned length of 0.
    return inRange(t.plannedMs, idle ? 0 : 1, maxStoredBlockMs) &&
           inRange(t.extendedMs, 0, maxStoredBlockMs) &&
           inRange(t.extensions, 0, maxStoredExtensions) &&
           inRange(t.pausedTotalMs, 0, maxStoredPausedMs) && instantInRange(t.startedAt) &&
           instantInRange(t.pausedAt) && instantInRange(t.endedAt);
}

} // namespace

std::string_view phaseName(TimerPhase phase) {
    switch (phase) {
    case TimerPhase::idle:
        return "idle";
    case TimerPhase::focus:
        return "focus";
    case TimerPhase::wrapUp:
        return "wrapUp";
    case TimerPhase::bell:
        return "bell";
    case TimerPhase::paused:
        return "paused";
    case TimerPhase::ended:
        return "ended";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "idle";
}

Json toJson(const BlockTimer& t) {
    Json j = Json::object();
    j["blockId"] = orNull(t.blockId);
    j["kind"] = t.kind;
    j["status"] = t.status;
    j["startedAt"] = orNull(t.startedAt);
    j["plannedMs"] = t.plannedMs;
    j["extendedMs"] = t.extendedMs;
    j["extensions"] = t.extensions;
    j["pausedAt"] = orNull(t.pausedAt);
    j["pausedTotalMs"] = t.pausedTotalMs;
    j["endedAt"] = orNull(t.endedAt);
    j["endReason"] = orNull(t.endReason);
    // Three states are kept apart: unset is not written at all, and a missing key reads back as
    // unset.
    if (t.isShort) {
        j["short"] = *t.isShort;
    }
    return j;
}

std::string timerToJsonText(const BlockTimer& timer) {
    return toJson(timer).dump();
}

// Accepts a stored timer whole or not at all: one missing key, wrong type, unknown status or
// number out of range gives nullopt, with no partial repair. The key names must match those in
// toJson.
std::optional<BlockTimer> readStoredTimer(const Json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    BlockTimer t;
    const bool ok =
        readOptionalText(value, "blockId", t.blockId) && readText(value, "kind", t.kind) &&
        readText(value, "status", t.status) && readOptionalMs(value, "startedAt", t.startedAt) &&
        readMs(value, "plannedMs", t.plannedMs) && readMs(value, "extendedMs", t.extendedMs) &&
        readMs(value, "extensions", t.extensions) &&
        readOptionalMs(value, "pausedAt", t.pausedAt) &&
        readMs(value, "pausedTotalMs", t.pausedTotalMs) &&
        readOptionalMs(value, "endedAt", t.endedAt) &&
        readOptionalText(value, "endReason", t.endReason);
    if (!ok) {
        return std::nullopt;
    }
    if (t.status != "idle" && t.status != "running" && t.status != "paused" &&
        t.status != "ended") {
        return std::nullopt;
    }
    // Checked after the status, because the permitted ranges depend on it.
    if (!numbersInRange(t)) {
        return std::nullopt;
    }
    // The one key that may be missing; null counts as missing too.
    if (const auto it = value.find("short"); it != value.end() && !it->is_null()) {
        if (!it->is_boolean()) {
            return std::nullopt;
        }
        t.isShort = it->get<bool>();
    }
    return t;
}

std::optional<BlockTimer> timerFromJsonText(std::string_view text) {
    // Broken text gives a discarded value instead of an exception, so callers see the same nullopt
    // as for a wrong shape.
    const Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return readStoredTimer(parsed);
}

TimerConfig timerConfig(const Settings& s) {
    return TimerConfig{minutesToMs(s.wrapUpMinutes), minutesToMs(s.blockCapMinutes),
                       minutesToMs(s.extendMinutes)};
}

BlockTimer idleTimer() {
    return BlockTimer{};
}

// The start need not be now: with a start in the past, the time since then already counts as
// elapsed.
BlockTimer startTimer(Instant start, double plannedMinutes, std::optional<std::string> blockId,
                      std::string kind) {
    // Infinity would overflow every later sum, so it fails like NaN.
    if (!(std::isfinite(plannedMinutes) && plannedMinutes > 0)) {
        throw std::invalid_argument("plannedMinutes must be positive");
    }
    BlockTimer t = idleTimer();
    t.blockId = std::move(blockId);
    t.kind = std::move(kind);
    t.status = "running";
    t.startedAt = start;
    t.plannedMs = minutesToMs(plannedMinutes);
    return t;
}

std::optional<BlockTimer> pauseTimer(const BlockTimer& timer, Instant now) {
    if (timer.status != "running") {
        return std::nullopt;
    }
    BlockTimer t = timer;
    t.status = "paused";
    // The paused total stays as it is until the pause is closed; until then timerElapsed measures
    // up to this moment.
    t.pausedAt = now;
    return t;
}

std::optional<BlockTimer> resumeTimer(const BlockTimer& timer, Instant now) {
    if (timer.status != "paused" || !timer.pausedAt) {
        return std::nullopt;
    }
    return closePause(timer, now);
}

std::optional<BlockTimer> togglePauseTimer(const BlockTimer& timer, Instant now) {
    // Idle and ended timers go to resumeTimer, which refuses them.
    return timer.status == "running" ? pauseTimer(timer, now) : resumeTimer(timer, now);
}

// Makes a live timer ring the given minutes from now, whatever was planned. The status is checked
// before the minutes, so invalid minutes throw only for a live timer.
std::optional<BlockTimer> runTimerFor(const BlockTimer& timer, Instant now, double minutes) {
    if (!isLive(timer)) {
        return std::nullopt;
    }
    if (!(std::isfinite(minutes) && minutes > 0)) {
        throw std::invalid_argument("minutes must be positive");
    }
    BlockTimer t = closePause(timer, now);
    // The time already spent has to be included, because the duration is counted from the start:
    // with 10 minutes elapsed and 5 asked for, the plan becomes 15 and 5 remain.
    t.plannedMs = satAdd(timerElapsed(t, now), minutesToMs(minutes));
    // The new plan covers the whole duration, so an earlier extension left in place would be added
    // on top.
    t.extendedMs = 0;
    t.extensions = 0;
    t.isShort = true;
    return t;
}

std::int64_t timerDuration(const BlockTimer& timer) {
    return satAdd(timer.plannedMs, timer.extendedMs);
}

std::int64_t nextExtension(const BlockTimer& timer, const TimerConfig& config) {
    // Negative when the plan is already longer than the cap, which then gives no extension.
    const std::int64_t room = satSub(config.capMs, timerDuration(timer));
    const std::int64_t amount = std::min(config.extendMs, room);
    // Less than a minute is not offered. With a cap of 90 minutes and steps of 15, a duration of
    // 80 gets 10 more, and one of 89.5 gets none.
    return amount >= msPerMinute ? amount : 0;
}

std::optional<BlockTimer> extendTimer(const BlockTimer& timer, const TimerConfig& config) {
    if (!isLive(timer)) {
        return std::nullopt;
    }
    const std::int64_t amount = nextExtension(timer, config);
    if (amount == 0) {
        return std::nullopt;
    }
    BlockTimer t = timer;
    t.extendedMs = satAdd(t.extendedMs, amount);
    t.extensions = satAdd(t.extensions, 1);
    // An extended block no longer counts as short, so wrapUpAllowed may permit the wrap-up phase
    // again.
    t.isShort = false;
    return t;
}

std::optional<BlockTimer> endTimer(const BlockTimer& timer, Instant now,
                                   const std::string& reason) {
    if (!isLive(timer)) {
        return std::nullopt;
    }
    // An open pause is added to the total first; otherwise the time up to endedAt would count it
    // as work. closePause leaves the status at running, so "ended" has to be set afterwards.
    BlockTimer t = closePause(timer, now);
    t.status = "ended";
    t.endedAt = now;
    t.endReason = reason;
    return t;
}

std::int64_t timerElapsed(const BlockTimer& timer, Instant now) {
    if (!timer.startedAt) {
        return 0;
    }
    // A paused or ended timer is measured to the moment it stopped, so its elapsed time stands
    // still. Started at 0, paused at minute 12 with 2 minutes of earlier pauses, it reads 10 at
    // any later time.
    Instant reference = now;
    if (timer.status == "ended" && timer.endedAt) {
        reference = *timer.endedAt;
    } else if (timer.status == "paused" && timer.pausedAt) {
        reference = *timer.pausedAt;
    }
    // A start in the future or a clock set back would give a negative time; it reads as 0.
    return std::max<std::int64_t>(0,
                                  satSub(satSub(reference, *timer.startedAt), timer.pausedTotalMs));
}

std::int64_t timerElapsedMinutes(const BlockTimer& timer, Instant now) {
    return roundHalfUp(static_cast<double>(timerElapsed(timer, now)) /
                       static_cast<double>(msPerMinute));
}

bool wrapUpAllowed(const BlockTimer& timer, const TimerConfig& config) {
    // An unset isShort passes, as only true blocks the phase. With a wrap-up of 5 minutes the
    // block must last at least 10, or wrapUpMinimumMs if that is longer.
    return timer.isShort != true && config.wrapUpMs > 0 &&
           timerDuration(timer) >= std::max(wrapUpMinimumMs, satMul(2, config.wrapUpMs));
}

TimerView readTimer(const BlockTimer& timer, Instant now, const TimerConfig& config) {
    TimerView v;
    v.durationMs = timerDuration(timer);
    v.elapsedMs = timerElapsed(timer, now);
    // At most one of remaining and overtime is above 0. After 27 minutes of a 25-minute block,
    // remaining is 0, overtime is 2 minutes, the phase is bell and progress stays at 1.
    v.remainingMs = std::max<std::int64_t>(0, satSub(v.durationMs, v.elapsedMs));
    v.overtimeMs = std::max<std::int64_t>(0, satSub(v.elapsedMs, v.durationMs));
    const bool live = isLive(timer);
    v.nextExtensionMs = live ? nextExtension(timer, config) : 0;

    if (timer.status == "ended") {
        v.phase = TimerPhase::ended;
    } else if (timer.status == "paused") {
        v.phase = TimerPhase::paused;
    } else if (timer.status == "running") {
        // Tested before the wrap-up, whose limit a remaining time of 0 could also meet.
        if (v.remainingMs <= 0) {
            v.phase = TimerPhase::bell;
        } else if (v.remainingMs <= config.wrapUpMs && wrapUpAllowed(timer, config)) {
            v.phase = TimerPhase::wrapUp;
        } else {
            v.phase = TimerPhase::focus;
        }
    } else {
        v.phase = TimerPhase::idle;
    }

    v.progress =
        v.durationMs > 0
            ? std::min(1.0, static_cast<double>(v.elapsedMs) / static_cast<double>(v.durationMs))
            : 0.0;
    v.canExtend = v.nextExtensionMs > 0;
    // Idle and ended timers also have no next extension, so live keeps them from reporting a
    // reached cap.
    v.capReached = live && v.nextExtensionMs == 0;
    if (timer.status == "running") {
        // Left unset while paused, because the bell moves back as the pause goes on. In overtime
        // nothing remains, so this equals now.
        v.bellAt = satAdd(now, v.remainingMs);
    }
    return v;
}

std::int64_t awayGap(const BlockTimer& timer, std::optional<Instant> lastSeen, Instant now,
                     std::int64_t thresholdMs) {
    if (timer.status != "running" || !lastSeen) {
        return 0;
    }
    const std::int64_t gap = satSub(now, *lastSeen);
    // The whole gap is returned, not just the part above the threshold: with a threshold of 5
    // minutes, a gap of 12 gives 12 and one of exactly 5 gives 0. The second test matters when the
    // threshold is negative.
    return gap > thresholdMs && gap > 0 ? gap : 0;
}

std::optional<BlockTimer> discountAway(const BlockTimer& timer, std::int64_t ms) {
    if (ms <= 0 || !isLive(timer)) {
        return std::nullopt;
    }
    BlockTimer t = timer;
    // Time away is booked like a pause, so elapsed time drops by it while startedAt keeps the real
    // start.
    t.pausedTotalMs = satAdd(t.pausedTotalMs, ms);
    return t;
}

} // namespace qm
