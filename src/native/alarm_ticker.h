#pragma once
// The host's tick on its own thread: fires due alarms, notices that the
// computer slept, and counts the tray and window texts down. It ticks on the
// next whole second at which any of that changes (at least every five seconds,
// and at once when told the alarms or the status changed), so a program left in
// the tray is not woken every second. It holds the native-state lock only to
// split the alarm list and compute the texts; everything that touches the
// desktop goes out through TickerSink afterwards.

#include "model/time.h"
#include "native/native_state.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace qm {

// Receives the ticker's work on the ticker thread; a GUI implementation posts
// each call to the event loop. Calls of one tick arrive in the order they must
// happen: system wake, then notification/alarm pairs, then the pushes.
class TickerSink {
public:
    virtual ~TickerSink() = default;
    virtual void systemWake(std::int64_t gapMs) = 0;
    virtual void showNotification(const std::string& title, const std::string& body) = 0;
    virtual void alarmFired(const std::string& id) = 0;
    virtual void setTrayTitle(const std::string& title) = 0;
    virtual void setProgress(const ProgressOutput& progress) = 0;
    virtual void setWindowTitle(const std::string& title) = 0;
};

// Waits the planned time; returns early (or at once) when the ticker is stopping.
using TickSleep = std::function<void(std::chrono::milliseconds)>;

inline constexpr std::int64_t tickMs = 1'000;
// Sleeps run on the steady clock, which a suspended computer does not advance (and a
// clock set back does not stretch): a computer waking up is noticed within this.
inline constexpr std::int64_t longestTickerSleepMs = 5'000;
inline constexpr std::int64_t wakeGapThresholdMs = 30'000;

// When the ticker next has something to do: the first whole second from now at
// which the texts or the progress for this status differ, the next alarm, or
// longestTickerSleepMs from now at the latest.
Instant nextTickerWake(const TrayStatus& status, Instant now, const std::string& appName,
                       std::optional<Instant> nextAlarm);

class AlarmTicker {
public:
    // wallClock reads milliseconds since the epoch (empty: the system's real-time
    // clock). Without a sleep the ticker
    // waits on its own stop signal, so stop() never waits a whole second.
    AlarmTicker(NativeState& state, TickerSink& sink, Clock wallClock, TickSleep sleep = {},
                std::string appName = "Quillmoth");
    ~AlarmTicker();
    AlarmTicker(const AlarmTicker&) = delete;
    AlarmTicker& operator=(const AlarmTicker&) = delete;

    // Takes now as the previous tick and starts the thread. Throws
    // std::system_error when the thread cannot be created.
    void start();
    void stop();
    bool running() const { return thread_.joinable(); }

    // One tick after a one-second sleep; the thread measures its longer sleeps itself.
    void tick();
    // The alarms or the status changed: tick now and plan the next sleep again.
    void nudge();
    // For driving the ticker without a thread.
    void resetPreviousTick() { previousTick_ = now(); }

private:
    Instant now() const;
    std::int64_t plannedSleepMs();
    void sleepFor(std::int64_t ms);
    void loop();

    NativeState& state_;
    TickerSink& sink_;
    bool followsSystemClock_;
    Clock clock_;
    TickSleep sleep_;
    std::string appName_;
    Instant previousTick_ = 0;

    std::thread thread_;
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    bool nudged_ = false;
};

} // namespace qm
