/*
 * Turns the shared native state into desktop calls from one background thread. A loop plans a
 * sleep, waits and ticks: a tick takes out the due alarms and compares fresh texts with those last
 * shown under state_.mutex, then calls the sink with that lock released. stopMutex_ guards the two
 * flags, stopping_ and nudged_, that cut a wait short. previousTick_ has no lock: start() sets it
 * before the thread exists, and from then on the loop changes it.
 */
#include "native/alarm_ticker.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qm {

namespace {

// A failed notification or event must not end the ticker thread; the alarm is
// gone from the list either way.
template <typename F> void ignoringFailure(F&& f) {
    try {
        f();
    } catch (...) {
    }
}

} // namespace

// Finds the next change by computing the texts for each coming second. With now at 10,000 and an
// alarm at 12,500 it tries 11,000 and 12,000, returns the first that differs, and otherwise
// returns 12,500.
Instant nextTickerWake(const TrayStatus& status, Instant now, const std::string& appName,
                       std::optional<Instant> nextAlarm) {
    Instant latest = now + longestTickerSleepMs;
    if (nextAlarm) {
        // An overdue alarm is clamped to now, so the loop below does not run and the ticker wakes
        // at once.
        latest = std::clamp(*nextAlarm, now, latest);
    }
    const TrayOutputs shown = computeTrayOutputs(status, now, appName);
    for (Instant at = now + tickMs; at < latest; at += tickMs) {
        if (computeTrayOutputs(status, at, appName) != shown) {
            return at;
        }
    }
    return latest;
}

// The initialisers depend on the declaration order: followsSystemClock_ tests wallClock before
// clock_ moves it away, and previousTick_ calls now(), which needs clock_.
AlarmTicker::AlarmTicker(NativeState& state, TickerSink& sink, Clock wallClock, TickSleep sleep,
                         std::string appName)
    : state_(state), sink_(sink), followsSystemClock_(!wallClock),
      clock_(wallClock ? std::move(wallClock) : Clock(systemNow)), sleep_(std::move(sleep)),
      appName_(std::move(appName)), previousTick_(now()) {}

// Joins first, because destroying a std::thread that is still joinable terminates the program.
AlarmTicker::~AlarmTicker() {
    stop();
}

Instant AlarmTicker::now() const {
    // A clock set before the epoch reads as 0 rather than going negative.
    return std::max<Instant>(0, clock_());
}

void AlarmTicker::start() {
    if (thread_.joinable())
        return;
    {
        const std::lock_guard lock(stopMutex_);
        stopping_ = false;
    }
    previousTick_ = now();
    thread_ = std::thread([this] { loop(); });
}

// Setting the flag under the lock keeps a waiter from missing the signal between its check and its
// sleep. A sleep function given by the caller does not hear the signal, so the join then lasts
// until that function returns.
void AlarmTicker::stop() {
    {
        const std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void AlarmTicker::nudge() {
    {
        const std::lock_guard lock(stopMutex_);
        nudged_ = true;
    }
    stopSignal_.notify_all();
}

std::int64_t AlarmTicker::plannedSleepMs() {
    const Instant current = now();
    std::optional<Instant> nextAlarm;
    TrayStatus status;
    {
        const std::lock_guard lock(state_.mutex);
        for (const Alarm& alarm : state_.pendingAlarms) {
            nextAlarm = nextAlarm ? std::min(*nextAlarm, alarm.at) : alarm.at;
        }
        status = state_.status;
    }
    const std::int64_t planned =
        std::max<std::int64_t>(0, nextTickerWake(status, current, appName_, nextAlarm) - current);
    // A clock of its own (tests move it by hand) is looked at every second.
    return followsSystemClock_ || sleep_ ? planned : std::min(planned, tickMs);
}

void AlarmTicker::sleepFor(std::int64_t ms) {
    const auto span = std::chrono::milliseconds(ms);
    if (sleep_) {
        sleep_(span);
        return;
    }
    // Waiting for a deadline rather than a duration sleeps again for the rest after a
    // spurious wake-up.
    std::unique_lock lock(stopMutex_);
    stopSignal_.wait_until(lock, std::chrono::steady_clock::now() + span,
                           [this] { return stopping_ || nudged_; });
}

void AlarmTicker::loop() {
    // The first tick comes a second after the start, whatever is planned.
    for (bool first = true;; first = false) {
        const std::int64_t planned = first ? tickMs : plannedSleepMs();
        sleepFor(planned);
        {
            // Checked after the sleep, so a stop skips the tick. nudged_ is cleared before the
            // tick, so a nudge that arrives during it still cuts the next wait short.
            const std::lock_guard lock(stopMutex_);
            if (stopping_)
                return;
            nudged_ = false;
        }
        // tick() measures the gap against a one-second sleep.
        previousTick_ += planned - tickMs;
        tick();
    }
}

void AlarmTicker::tick() {
    const Instant current = now();
    // The time slept beyond the plan. After a tick at 10,000 and a planned 5,000, loop() has moved
    // previousTick_ to 14,000: waking at 15,000 gives 0, waking at 75,000 gives 60,000 and reports
    // a wake, and a nudge at 11,000 gives -4,000.
    const std::int64_t gap = current - previousTick_ - tickMs;
    previousTick_ = current;
    if (gap > wakeGapThresholdMs)
        ignoringFailure([&] { sink_.systemWake(gap); });

    std::vector<Alarm> due;
    TrayOutputs outputs;
    bool trayTitleChanged = false;
    bool progressChanged = false;
    bool windowTitleChanged = false;
    {
        const std::lock_guard lock(state_.mutex);
        auto& pending = state_.pendingAlarms;
        // An alarm due exactly now counts as due. The due ones move to the front in list order,
        // and erasing them under the same lock keeps them from firing again.
        const auto firstKept = std::stable_partition(
            pending.begin(), pending.end(), [current](const Alarm& a) { return a.at <= current; });
        due.assign(std::make_move_iterator(pending.begin()), std::make_move_iterator(firstKept));
        pending.erase(pending.begin(), firstKept);

        outputs = computeTrayOutputs(state_.status, current, appName_);
        ShownOutputs& shown = state_.shown;
        trayTitleChanged = shown.trayTitle != outputs.trayTitle;
        progressChanged = shown.progress != outputs.progress;
        windowTitleChanged = shown.windowTitle != outputs.windowTitle;
        // Recorded before the sink is called, so a push that throws is not repeated until the
        // value changes again.
        shown.trayTitle = outputs.trayTitle;
        shown.progress = outputs.progress;
        shown.windowTitle = outputs.windowTitle;
    }

    // Holds back the notification alone; alarmFired still goes out for an alarm the user is there
    // to see.
    const bool userLooking = state_.mainWindowFocused.load() && state_.mainWindowVisible.load();
    for (const Alarm& alarm : due) {
        if (alarm.notify && !userLooking)
            ignoringFailure([&] { sink_.showNotification(alarm.title, alarm.body); });
        ignoringFailure([&] { sink_.alarmFired(alarm.id); });
    }

    if (trayTitleChanged)
        ignoringFailure([&] { sink_.setTrayTitle(outputs.trayTitle); });
    if (progressChanged)
        ignoringFailure([&] { sink_.setProgress(outputs.progress); });
    if (windowTitleChanged)
        ignoringFailure([&] { sink_.setWindowTitle(outputs.windowTitle); });
}

} // namespace qm
