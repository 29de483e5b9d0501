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

AlarmTicker::AlarmTicker(NativeState& state, TickerSink& sink, Clock wallClock, TickSleep sleep,
                         std::string appName)
    : state_(state), sink_(sink), clock_(wallClock ? std::move(wallClock) : Clock(systemNow)),
      sleep_(std::move(sleep)), appName_(std::move(appName)), previousTick_(now()) {}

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

void AlarmTicker::stop() {
    {
        const std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void AlarmTicker::sleepOneTick() {
    const auto tick = std::chrono::milliseconds(tickMs);
    if (sleep_) {
        sleep_(tick);
        return;
    }
    // Waiting for a deadline rather than a duration sleeps again for the rest
    // of the second after a spurious wake-up.
    std::unique_lock lock(stopMutex_);
    stopSignal_.wait_until(lock, std::chrono::steady_clock::now() + tick,
                           [this] { return stopping_; });
}

void AlarmTicker::loop() {
    for (;;) {
        sleepOneTick();
        {
            const std::lock_guard lock(stopMutex_);
            if (stopping_)
                return;
        }
        tick();
    }
}

void AlarmTicker::tick() {
    const Instant current = now();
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
        const auto firstKept = std::stable_partition(
            pending.begin(), pending.end(), [current](const Alarm& a) { return a.at <= current; });
        due.assign(std::make_move_iterator(pending.begin()), std::make_move_iterator(firstKept));
        pending.erase(pending.begin(), firstKept);

        outputs = computeTrayOutputs(state_.status, current, appName_);
        ShownOutputs& shown = state_.shown;
        trayTitleChanged = shown.trayTitle != outputs.trayTitle;
        progressChanged = shown.progress != outputs.progress;
        windowTitleChanged = shown.windowTitle != outputs.windowTitle;
        shown.trayTitle = outputs.trayTitle;
        shown.progress = outputs.progress;
        shown.windowTitle = outputs.windowTitle;
    }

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
