/*
 * Tests the alarm ticker at three levels: single ticks driven by hand, the function that picks the
 * next wake-up instant, and the real thread. Tests write alarms and tray statuses into a
 * NativeState, the ticker compares them with its clock, and what it decides comes out as calls on
 * a recording sink. Most tests use a fake clock, so instants are exact and no time is spent
 * waiting. State and sink are handed over by reference, so they are declared before the ticker and
 * outlive it.
 */
#include "host/host_commands.h"
#include "native/alarm_ticker.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr Instant t0 = 1'765'000'000'000;

// Records every call as one line, in order, so tests can check sequencing.
class RecordingSink : public TickerSink {
public:
    void systemWake(std::int64_t gapMs) override { add("wake " + std::to_string(gapMs)); }
    void showNotification(const std::string& title, const std::string& body) override {
        add("notify " + title + " / " + body);
    }
    void alarmFired(const std::string& id) override { add("alarm " + id); }
    void setTrayTitle(const std::string& title) override { add("tray " + title); }
    void setProgress(const ProgressOutput& p) override {
        const char* word = p.state == ProgressState::None     ? "none"
                           : p.state == ProgressState::Paused ? "paused"
                                                              : "normal";
        add(std::string("progress ") + word + " " + std::to_string(p.percent));
    }
    void setWindowTitle(const std::string& title) override { add("window " + title); }

    // Hands out the calls recorded so far and empties the list in one locked step, so each call is
    // seen by one take() and the next starts from nothing.
    std::vector<std::string> take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(calls_, {});
    }
    // Waits until a call equal to `line` was recorded, or the limit passed.
    bool waitFor(const std::string& line,
                 std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        // The condition is checked before the first wait, so a line recorded earlier is found at
        // once. A line already removed by take() is not.
        return seen_.wait_for(lock, limit, [&] {
            return std::find(calls_.begin(), calls_.end(), line) != calls_.end();
        });
    }

private:
    void add(std::string line) {
        {
            const std::lock_guard lock(mutex_);
            calls_.push_back(std::move(line));
        }
        // Notifies after the lock is released, so a thread waiting in waitFor can take the mutex
        // as soon as it wakes.
        seen_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable seen_;
    std::vector<std::string> calls_;
};

// Leaves out the tray, progress and window calls, which depend on the status rather than on the
// alarms, and keeps the order of the rest.
std::vector<std::string> alarmsOnly(const std::vector<std::string>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.rfind("alarm ", 0) == 0 || c.rfind("wake ", 0) == 0 || c.rfind("notify ", 0) == 0)
            out.push_back(c);
    return out;
}

Alarm alarmAt(const std::string& id, Instant at, bool notify = false) {
    return Alarm{id, at, "Title " + id, "Body " + id, notify};
}

// The ticker driven by hand: advance the fake wall clock, then tick.
class AlarmTickerTest : public ::testing::Test {
protected:
    // Makes t0 the previous tick, so that the first tick of a test measures its sleep from there,
    // and throws away whatever the sink holds by then.
    AlarmTickerTest() : ticker(state, sink, [this] { return now.load(); }) {
        ticker.resetPreviousTick();
        sink.take();
    }

    // One ordinary tick: the one-second sleep took `sleptMs`.
    std::vector<std::string> tickAfter(std::int64_t sleptMs = 1'000) {
        now += sleptMs;
        ticker.tick();
        return sink.take();
    }

    // Comes before the ticker because the clock lambda reads it.
    std::atomic<Instant> now{t0};
    NativeState state;
    RecordingSink sink;
    AlarmTicker ticker;
};

TEST_F(AlarmTickerTest, DueAlarmsFireOnceInListOrderAndLaterOnesWait) {
    replaceAlarms(state, {alarmAt("c", t0 + 1'000), alarmAt("late", t0 + 2'500),
                          alarmAt("a", t0 + 500), alarmAt("b", t0 + 1'000)});

    // An alarm is due at its exact instant, so "c" and "b" fire at t0 + 1'000. The order is that
    // of the list, not of the instants: "a" was due at 500 and still follows "c".
    EXPECT_THAT(alarmsOnly(tickAfter()), ElementsAre("alarm c", "alarm a", "alarm b"));
    EXPECT_THAT(alarmsOnly(tickAfter()), IsEmpty());
    // 2.5 s after scheduling: fires on the tick at 3 s, not before.
    EXPECT_THAT(alarmsOnly(tickAfter()), ElementsAre("alarm late"));
    EXPECT_THAT(alarmsOnly(tickAfter()), IsEmpty());
    // The state is shared with the ticker, so its list is read under its mutex even though no
    // thread runs here.
    const std::lock_guard lock(state.mutex);
    EXPECT_THAT(state.pendingAlarms, IsEmpty());
}

TEST_F(AlarmTickerTest, AnAlarmAlreadyDueWaitsForTheNextTick) {
    tickAfter();
    replaceAlarms(state, {alarmAt("past", t0 - 60'000)});
    // Storing a list fires nothing by itself, however old its instants are. Only a tick does.
    EXPECT_THAT(alarmsOnly(sink.take()), IsEmpty());
    EXPECT_THAT(alarmsOnly(tickAfter()), ElementsAre("alarm past"));
}

TEST_F(AlarmTickerTest, WakeComesBeforeTheAlarmsThatFellDueDuringTheSleep) {
    replaceAlarms(state, {alarmAt("wrap", t0 + 120'000, true), alarmAt("bell", t0 + 300'000, true),
                          alarmAt("tomorrow", t0 + 86'400'000)});
    // Ten minutes asleep inside one "one-second" sleep.
    const auto calls = tickAfter(1'000 + 600'000);
    EXPECT_THAT(alarmsOnly(calls),
                ElementsAre("wake 600000", "notify Title wrap / Body wrap", "alarm wrap",
                            "notify Title bell / Body bell", "alarm bell"));
    // This looks at the unfiltered calls: the wake also comes before any tray, progress or window
    // update of the same tick.
    EXPECT_EQ(calls.front(), "wake 600000");
}

TEST_F(AlarmTickerTest, WakeNeedsAGapAboveThirtySeconds) {
    EXPECT_THAT(alarmsOnly(tickAfter(1'000 + 30'000)), IsEmpty());
    EXPECT_THAT(alarmsOnly(tickAfter(1'000 + 30'001)), ElementsAre("wake 30001"));
    // A clock moved forward counts like a sleep.
    EXPECT_THAT(alarmsOnly(tickAfter(3'600'000)), ElementsAre("wake 3599000"));
}

TEST_F(AlarmTickerTest, ClockMovedBackSendsNoWakeAndDelaysNothingDue) {
    // The clock goes back to t0 - 3'600'000. "due" lies before even that and fires at once.
    // "later" is then 1'500 ms ahead, so the tick after 1 s leaves it waiting and the one after 2
    // s fires it.
    replaceAlarms(state, {alarmAt("due", t0 - 7'200'000), alarmAt("later", t0 - 3'598'500)});
    EXPECT_THAT(alarmsOnly(tickAfter(-3'600'000)), ElementsAre("alarm due"));
    EXPECT_THAT(alarmsOnly(tickAfter()), IsEmpty());
    EXPECT_THAT(alarmsOnly(tickAfter()), ElementsAre("alarm later"));
}

TEST_F(AlarmTickerTest, SchedulingReplacesTheWholeList) {
    replaceAlarms(state, {alarmAt("old1", t0 + 1'000), alarmAt("old2", t0 + 2'000)});
    replaceAlarms(state, {alarmAt("new", t0 + 2'000)});
    // "old1" would have fired on this tick and "old2" on the next, so both checks show that
    // nothing of the first list was kept.
    EXPECT_THAT(alarmsOnly(tickAfter()), IsEmpty());
    EXPECT_THAT(alarmsOnly(tickAfter()), ElementsAre("alarm new"));

    replaceAlarms(state, {alarmAt("cancelled", t0 + 3'000)});
    // An empty list is how alarms are cancelled. "cancelled" would have been due on the very next
    // tick.
    replaceAlarms(state, {});
    EXPECT_THAT(alarmsOnly(tickAfter()), IsEmpty());
}

// The command handler side as the host wires it: decoded arguments reach the state.
class StateCommandTarget : public HostCommandTarget {
public:
    // Keeps a reference, so the state has to outlive the target.
    explicit StateCommandTarget(NativeState& state) : state_(state) {}
    void scheduleAlarms(std::vector<Alarm> alarms) override {
        replaceAlarms(state_, std::move(alarms));
    }
    void setTrayStatus(TrayStatus status) override { storeTrayStatus(state_, std::move(status)); }
    // The commands from here on do nothing, since the test sends only schedule_alarms.
    void setCloseToTaskbar(bool) override {}
    void saveTextFile(SaveTextFileArgs, CommandDone) override {}
    void showMainWindow() override {}

private:
    NativeState& state_;
};

TEST_F(AlarmTickerTest, MalformedScheduleKeepsTheOldList) {
    StateCommandTarget target(state);
    std::vector<CommandResult> results;
    const auto done = [&](CommandResult r) { results.push_back(std::move(r)); };

    runHostCommand(target, "schedule_alarms",
                   Json::parse(R"({"alarms": [
        {"id": "kept", "at": )" +
                               std::to_string(t0 + 1'000) +
                               R"(, "title": "t", "body": "b", "notify": false}]})"),
                   done);
    // One entry without "notify" makes the whole command fail. "fine" is complete and long overdue
    // at instant 1, so it would fire on the next tick if the list were taken over in part.
    runHostCommand(target, "schedule_alarms", Json::parse(R"({"alarms": [
        {"id": "fine", "at": 1, "title": "t", "body": "b", "notify": true},
        {"id": "no-notify", "at": 1, "title": "t", "body": "b"}]})"),
                   done);

    // Both results are there without waiting, because the callback runs before runHostCommand
    // returns.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_FALSE(results[1].ok);
    EXPECT_FALSE(results[1].error.empty());
    EXPECT_THAT(alarmsOnly(tickAfter()), ElementsAre("alarm kept"));
}

TEST_F(AlarmTickerTest, NotificationOnlyWhenAskedAndTheUserIsNotLookingAtTheMainWindow) {
    struct Case {
        bool visible;
        bool focused;
        bool notified;
    };
    // Only a window that is both visible and focused holds the notification back; either one alone
    // does not.
    const Case cases[] = {
        {false, false, true}, {true, false, true}, {false, true, true}, {true, true, false}};
    for (const Case& c : cases) {
        state.mainWindowVisible = c.visible;
        state.mainWindowFocused = c.focused;
        // Both alarms fall due on exactly the next tick. "quiet" is there to show that no state of
        // the window adds a notification nobody asked for.
        replaceAlarms(state, {alarmAt("ask", now + 1'000, true), alarmAt("quiet", now + 1'000)});
        const auto calls = alarmsOnly(tickAfter());
        if (c.notified)
            EXPECT_THAT(calls,
                        ElementsAre("notify Title ask / Body ask", "alarm ask", "alarm quiet"))
                << c.visible << c.focused;
        else
            EXPECT_THAT(calls, ElementsAre("alarm ask", "alarm quiet")) << c.visible << c.focused;
    }
}

TEST_F(AlarmTickerTest, FirstIdleTickSetsOnlyTheWindowTitle) {
    storeTrayStatus(state, TrayStatus{"", "Quillmoth: ready when you are", std::nullopt, "", "idle",
                                      "", std::nullopt, std::nullopt, std::nullopt});
    // A new status forgets what was shown, so everything is pushed once.
    EXPECT_THAT(tickAfter(), ElementsAre("tray ", "progress none 0", "window Quillmoth"));

    // A state that never got a status starts out with an empty tray title and no progress counted
    // as shown, so only the window title differs and is pushed.
    NativeState fresh;
    AlarmTicker freshTicker(fresh, sink, [this] { return now.load(); });
    freshTicker.tick();
    EXPECT_THAT(sink.take(), ElementsAre("window Quillmoth"));
}

TEST_F(AlarmTickerTest, CountdownIsPushedOnlyWhenItChanges) {
    // The block lasts 300 s and ends 150 s after the first tick, so that tick falls exactly half
    // way.
    TrayStatus running{"",        "Write: 3 min left", t0 + 1'000 + 150'000,
                       "✍️ ", "running",           "Write",
                       300'000,   std::nullopt,        "#ff6b6b"};
    storeTrayStatus(state, running);
    EXPECT_THAT(tickAfter(), ElementsAre("tray ✍️ 3m", "progress normal 50",
                                         "window 3m · Write · Quillmoth"));
    // Same minute, progress moved by less than a percent: nothing to push.
    EXPECT_THAT(tickAfter(), IsEmpty());
    // 2 s later the percentage moves but the texts do not.
    EXPECT_THAT(tickAfter(), ElementsAre("progress normal 51"));
    // Crossing into the last two minutes changes both texts.
    now = t0 + 1'000 + 150'000 - 120'000;
    // The clock was moved by 28 s, which leaves a gap of 27 s and so stays under the limit for a
    // wake. With 120 s left, 180 of 300 s are over: 60 percent.
    EXPECT_THAT(tickAfter(0), ElementsAre("tray ✍️ 2m", "progress normal 60",
                                          "window 2m · Write · Quillmoth"));
    // The same status sent again is pushed again in full.
    storeTrayStatus(state, running);
    EXPECT_EQ(tickAfter(0).size(), 3u);
}

// The time left counts from t0, so it holds only for outputs computed at that instant.
TrayStatus runningStatus(std::int64_t msLeft, std::int64_t totalMs) {
    TrayStatus status;
    status.state = "running";
    status.label = "Write";
    status.prefix = "✍️ ";
    status.endsAt = t0 + msLeft;
    status.totalMs = totalMs;
    return status;
}

// The ticker sleeps until this instant: sleeping past a change would leave a stale
// countdown in the tray, waking before one costs a wake-up for nothing.
TEST(NextTickerWake, WakesOnTheFirstSecondThatChangesTheTextsOrTheProgress) {
    TrayStatus paused = runningStatus(20 * 60'000, 25 * 60'000);
    paused.state = "paused";
    // A paused block has a fixed progress and no end that comes closer, so nothing it shows
    // changes with time.
    paused.progress = 0.2;
    TrayStatus bell = runningStatus(0, 25 * 60'000);
    bell.state = "bell";
    const std::vector<std::pair<std::string, TrayStatus>> statuses = {
        {"a block just started", runningStatus(25 * 60'000, 25 * 60'000)},
        {"a block half way", runningStatus(12 * 60'000 + 30'000, 25 * 60'000)},
        {"under a minute left", runningStatus(59'000, 25 * 60'000)},
        {"the last seconds", runningStatus(2'500, 25 * 60'000)},
        {"a long block", runningStatus(61 * 60'000, 90 * 60'000)},
        {"paused", paused},
        {"at the bell", bell},
        {"idle", TrayStatus{}},
    };
    for (const auto& [name, status] : statuses) {
        SCOPED_TRACE(name);
        // No alarm is given, so the result depends on the status alone. It has to lie after now,
        // or the ticker would spin without sleeping.
        const Instant wake = nextTickerWake(status, t0, "Quillmoth", std::nullopt);
        ASSERT_GT(wake, t0);
        ASSERT_LE(wake, t0 + longestTickerSleepMs);
        const TrayOutputs shown = computeTrayOutputs(status, t0, "Quillmoth");
        // Walks the whole seconds the ticker would sleep through and demands that each shows the
        // same as now, so no change is missed.
        for (Instant at = t0 + tickMs; at < wake; at += tickMs) {
            ASSERT_EQ(computeTrayOutputs(status, at, "Quillmoth"), shown) << at - t0;
        }
        // Below the upper limit there has to be a reason to wake, so the outputs must differ at
        // that instant. At the limit the ticker looks again whether or not anything changed.
        if (wake < t0 + longestTickerSleepMs) {
            EXPECT_NE(computeTrayOutputs(status, wake, "Quillmoth"), shown);
        }
    }
    EXPECT_EQ(nextTickerWake(TrayStatus{}, t0, "Quillmoth", std::nullopt),
              t0 + longestTickerSleepMs);
    EXPECT_EQ(nextTickerWake(paused, t0, "Quillmoth", std::nullopt), t0 + longestTickerSleepMs);
}

TEST(NextTickerWake, AnAlarmCutsTheSleepShort) {
    const TrayStatus idle;
    // The alarm's instant is used as it is, not rounded to a whole second. One that has passed
    // gives now rather than an instant before it, and one beyond the longest sleep does not
    // stretch that sleep.
    EXPECT_EQ(nextTickerWake(idle, t0, "Quillmoth", t0 + 3'500), t0 + 3'500);
    EXPECT_EQ(nextTickerWake(idle, t0, "Quillmoth", t0 - 10), t0) << "already due";
    EXPECT_EQ(nextTickerWake(idle, t0, "Quillmoth", t0 + 60'000), t0 + longestTickerSleepMs);
    const TrayStatus running = runningStatus(25 * 60'000, 25 * 60'000);
    // One percent of a 25 minute block is 15 s, so the shown percentage does not move within 3 s
    // and the alarm decides.
    EXPECT_EQ(nextTickerWake(running, t0, "Quillmoth", t0 + 3'000), t0 + 3'000);
}

// The thread itself, with a sleep the test controls: each sleep advances the
// fake clock by the time asked for and returns at once.
TEST(AlarmTickerThreadTest, SleepsUntilTheNextAlarmOnItsOwnThreadUntilStopped) {
    // Atomic because the ticker's thread advances and reads it while the test runs on another
    // thread.
    std::atomic<Instant> now{t0};
    NativeState state;
    RecordingSink sink;
    std::mutex sleptMutex;
    std::vector<std::int64_t> slept;
    AlarmTicker ticker(
        state, sink, [&] { return now.load(); },
        [&](std::chrono::milliseconds d) {
            // The clock moves by exactly the time asked for, so the recorded sleeps show what the
            // ticker planned.
            now += d.count();
            {
                const std::lock_guard lock(sleptMutex);
                slept.push_back(d.count());
            }
            // These sleeps take no real time, so the loop would otherwise keep a processor busy
            // while the test thread wants to run.
            std::this_thread::yield();
        });
    // Scheduled before the start, so the thread finds the alarm on its first look.
    replaceAlarms(state, {alarmAt("soon", t0 + 3'000)});
    ticker.start();
    EXPECT_TRUE(ticker.running());
    ASSERT_TRUE(sink.waitFor("alarm soon"));
    ticker.stop();
    EXPECT_FALSE(ticker.running());
    {
        const std::lock_guard lock(sleptMutex);
        ASSERT_GE(slept.size(), 3u);
        EXPECT_EQ(slept.at(0), tickMs) << "the first tick a second after the start";
        // The first tick comes at t0 + 1'000 and the alarm is due at t0 + 3'000, which leaves
        // 2'000.
        EXPECT_EQ(slept.at(1), 2'000) << "then one sleep straight to the alarm";
        EXPECT_EQ(slept.at(2), longestTickerSleepMs) << "then nothing to do but look again";
    }
    const auto calls = sink.take();
    // The loop went on after the alarm, so one entry shows that it was removed when it fired. The
    // clock leaps by whole planned sleeps, and none of them may be taken for a wake.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "alarm soon"), 1);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.rfind("wake", 0) == 0; }),
              0);
}

// With the real clock: a ticker asleep with nothing to do hears of a new alarm at once.
TEST(AlarmTickerThreadTest, ANewScheduleWakesASleepingTicker) {
    NativeState state;
    RecordingSink sink;
    AlarmTicker ticker(state, sink, Clock{});
    ticker.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // asleep with nothing to do
    replaceAlarms(state, {alarmAt("soon", systemNow() + 200)});
    // Comes after the list is stored, so that the woken thread finds the new alarm when it works
    // out its next sleep.
    ticker.nudge();
    EXPECT_TRUE(sink.waitFor("alarm soon", std::chrono::seconds(2)))
        << "the ticker slept on through the new schedule";
    ticker.stop();
}

TEST(AlarmTickerThreadTest, StopDoesNotWaitForTheRealOneSecondSleep) {
    NativeState state;
    RecordingSink sink;
    AlarmTicker ticker(state, sink, Clock{}); // the real clock
    ticker.start();
    ticker.stop(); // returns because the stop signal wakes the sleep
    EXPECT_FALSE(ticker.running());
    ticker.start(); // and it can be started again
    // The thread is still running here, so destroying the ticker has to end it before the sink and
    // the state, declared earlier, go away.
    EXPECT_TRUE(ticker.running());
}

} // namespace
} // namespace qm
