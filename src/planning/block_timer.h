#pragma once
// The timer of the running block. Only the BlockTimer is stored (as JSON in the
// block's row); everything shown about it is derived from it and "now".
//
// Operations that may not apply to the timer's current status return
// std::optional<BlockTimer>: std::nullopt means "unchanged", so callers store,
// log and notify only when a value comes back.

#include "model/time.h"
#include "model/records.h"
#include "model/settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct BlockTimer {
    std::optional<std::string> blockId; // none only in the idle timer
    std::string kind = "work";          // work | habit | break
    std::string status = "idle";        // idle | running | paused | ended
    std::optional<Instant> startedAt;
    std::int64_t plannedMs = 0;
    std::int64_t extendedMs = 0;
    std::int64_t extensions = 0;
    std::optional<Instant> pausedAt;
    std::int64_t pausedTotalMs = 0; // finished pauses plus away time not counted
    std::optional<Instant> endedAt;
    std::optional<std::string> endReason; // completed | skipped
    // Stored under the key "short": true while running a starter or resume-for
    // length, false after an extension, absent until either happens.
    std::optional<bool> isShort;
    bool operator==(const BlockTimer&) const = default;
};

struct TimerConfig {
    std::int64_t wrapUpMs = 0;
    std::int64_t capMs = 0;
    std::int64_t extendMs = 0;
    bool operator==(const TimerConfig&) const = default;
};

enum class TimerPhase { idle, focus, wrapUp, bell, paused, ended };

struct TimerView {
    TimerPhase phase = TimerPhase::idle;
    std::int64_t elapsedMs = 0;
    std::int64_t durationMs = 0;
    std::int64_t remainingMs = 0;
    std::int64_t overtimeMs = 0;
    double progress = 0; // 0..1
    std::int64_t nextExtensionMs = 0;
    bool canExtend = false;
    bool capReached = false;
    std::optional<Instant> bellAt; // set only while running
    bool operator==(const TimerView&) const = default;
};

inline constexpr std::int64_t wrapUpMinimumMs = 10 * msPerMinute;

// What a stored timer may hold; anything outside reads as a damaged timer.
// plannedMs and extendedMs: a week, so a block resumed for a few minutes after running
// overnight still reads back, while a damaged length never shows as years.
inline constexpr std::int64_t maxStoredBlockMs = 7 * msPerDay;
inline constexpr std::int64_t maxStoredPausedMs = 366 * msPerDay; // pausedTotalMs
inline constexpr std::int64_t maxStoredExtensions = 1000;

// "idle", "focus", "wrapUp", "bell", "paused", "ended".
std::string_view phaseName(TimerPhase phase);

// Stored form: compact JSON, keys in a fixed order, "short" only once set.
Json toJson(const BlockTimer& timer);
std::string timerToJsonText(const BlockTimer& timer);
// Anything but an object holding every key (except the optional "short") with
// a value of its type, a known status and numbers in their ranges (a live or
// ended timer has a start and a planned length above 0) reads as no timer, so
// a damaged column is rebuilt rather than half-trusted.
std::optional<BlockTimer> readStoredTimer(const Json& value);
std::optional<BlockTimer> timerFromJsonText(std::string_view text);

TimerConfig timerConfig(const Settings& settings);

BlockTimer idleTimer();
// Throws std::invalid_argument("plannedMinutes must be positive") unless
// plannedMinutes > 0 (NaN included).
BlockTimer startTimer(Instant start, double plannedMinutes,
                      std::optional<std::string> blockId = std::nullopt, std::string kind = "work");
std::optional<BlockTimer> pauseTimer(const BlockTimer& timer, Instant now);
std::optional<BlockTimer> resumeTimer(const BlockTimer& timer, Instant now);
std::optional<BlockTimer> togglePauseTimer(const BlockTimer& timer, Instant now);
// The block then ends `minutes` from now. Unchanged unless running or paused
// (checked first); then throws std::invalid_argument("minutes must be
// positive") unless minutes > 0.
std::optional<BlockTimer> runTimerFor(const BlockTimer& timer, Instant now, double minutes);
std::int64_t timerDuration(const BlockTimer& timer);
// What one more extension would add: 0 when less than a minute of room is left
// under the cap.
std::int64_t nextExtension(const BlockTimer& timer, const TimerConfig& config);
std::optional<BlockTimer> extendTimer(const BlockTimer& timer, const TimerConfig& config);
std::optional<BlockTimer> endTimer(const BlockTimer& timer, Instant now, const std::string& reason);
// Working time, pauses excluded; never negative, even if the clock went back.
std::int64_t timerElapsed(const BlockTimer& timer, Instant now);
std::int64_t timerElapsedMinutes(const BlockTimer& timer, Instant now);
bool wrapUpAllowed(const BlockTimer& timer, const TimerConfig& config);
TimerView readTimer(const BlockTimer& timer, Instant now, const TimerConfig& config);
// Time away (e.g. asleep) since lastSeen when it exceeds the threshold, else 0.
std::int64_t awayGap(const BlockTimer& timer, std::optional<Instant> lastSeen, Instant now,
                     std::int64_t thresholdMs);
// Stops counting `ms` as worked time.
std::optional<BlockTimer> discountAway(const BlockTimer& timer, std::int64_t ms);

} // namespace qm
