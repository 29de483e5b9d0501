/*
 * Runs a SessionSupervisor against a real store and a recording platform, and checks what comes
 * out at the host: alarm lists, tray states, broadcasts, shortcut calls, sounds and noise. A test
 * first shapes the store, usually through planBlock or boot, and then calls startSupervisor. After
 * that it pokes one of three inputs: a store action, an event handed to platform.deliver, or a
 * tick. The clock is fake and stands still unless a test moves it, so the time has to be set
 * before tick is called. Recordings pile up during a test, which is why several tests clear them
 * or note a size first.
 */
#include "host/supervisor_fixture.h"
#include "host/timer_feed.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SupervisorTest : public SupervisorFixture {};

// A running 25-minute work block gives three alarms, for the wrap-up, the bell and the day end.
// ElementsAre also fixes the order: old shortcuts are dropped before the new ones are registered.
TEST_F(SupervisorTest, StartSendsTheWholePictureInOrder) {
    planBlock("work", 25);
    startSupervisor();
    EXPECT_THAT(platform.calls, ElementsAre("closeToTaskbar:on", "unregisterAll",
                                            "register:CommandOrControl+Shift+Space",
                                            "register:CommandOrControl+Shift+P"));
    // Exactly one entry means that starting does not send the same picture twice. The assertion
    // also guards the back() call below, which is undefined on an empty vector.
    ASSERT_EQ(platform.trays.size(), 1u);
    EXPECT_EQ(platform.trays.back().state, "running");
    ASSERT_EQ(platform.alarmLists.size(), 1u);
    EXPECT_EQ(platform.alarmLists.back().size(), 3u);
    ASSERT_EQ(platform.broadcasts.size(), 1u);
    EXPECT_EQ(platform.broadcasts[0].first, "timer-state");
    const auto feed = readTimerFeed(platform.broadcasts[0].second);
    ASSERT_TRUE(feed && feed->active);
    EXPECT_EQ(feed->active->blockId, "b1");
}

TEST_F(SupervisorTest, EveryStoreChangeReschedulesAndAnEmptyListIsStillSent) {
    planBlock("work", 25);
    startSupervisor();
    store->finishActive("completed");
    ASSERT_FALSE(platform.alarmLists.empty());
    // Only the day-end reminder is left once the block is done.
    ASSERT_EQ(platform.alarmLists.back().size(), 1u);
    EXPECT_EQ(platform.alarmLists.back()[0].id, "day-end");
    EXPECT_EQ(platform.trays.back().state, "idle");

    // Closing the day takes away the day-end reminder, the last one left. The explicit
    // notification keeps the check independent of what closeDay announces by itself.
    store->closeDay(std::nullopt, "");
    store->notifyListeners();
    EXPECT_THAT(platform.alarmLists.back(), IsEmpty());
}

TEST_F(SupervisorTest, ShortcutsAreSyncedOnlyWhenATextChanges) {
    boot();
    // Must be set before startSupervisor, because the first registration round happens there.
    platform.failingShortcuts = {"CommandOrControl+Shift+Space"};
    startSupervisor();
    const auto firstRound = platform.calls.size();
    // A failed registration is not retried by later refreshes.
    store->notifyListeners();
    supervisor->refreshHost();
    EXPECT_EQ(platform.calls.size(), firstRound);
    EXPECT_FALSE(platform.shortcuts.contains("CommandOrControl+Shift+Space"));

    platform.calls.clear();
    // An empty text registers nothing for that action. The untouched shortcut still has to be
    // registered again, since unregisterAll dropped it too.
    store->updateSettings({{"hotkeyCapture", ""}});
    EXPECT_THAT(platform.calls, ElementsAre("unregisterAll", "register:CommandOrControl+Shift+P"));

    platform.calls.clear();
    store->updateSettings({{"hotkeyCapture", "Ctrl+Alt+K"}});
    EXPECT_THAT(platform.calls, ElementsAre("unregisterAll", "register:Ctrl+Alt+K",
                                            "register:CommandOrControl+Shift+P"));
}

TEST_F(SupervisorTest, ShortcutPressesCaptureAndStartOrPause) {
    planBlock("work", 25);
    startSupervisor();
    // The recorded callback stands in for a key press. If the shortcut was never registered, at()
    // throws and the test fails.
    platform.shortcuts.at("CommandOrControl+Shift+Space")();
    EXPECT_EQ(platform.calls.back(), "showCapture");

    platform.shortcuts.at("CommandOrControl+Shift+P")();
    // The press changes the store, and the change then has to come back out as a new tray state.
    EXPECT_EQ(state().active->timer.status, "paused");
    EXPECT_EQ(platform.trays.back().state, "paused");
    platform.shortcuts.at("CommandOrControl+Shift+P")();
    EXPECT_EQ(state().active->timer.status, "running");
}

TEST_F(SupervisorTest, StartPauseWithNothingToStartOpensThePlannerOverTheMainWindow) {
    boot();
    startSupervisor();
    // Counted after the start, so that only notifications caused by the tray action can raise it.
    const int before = notified;
    platform.deliver("tray-action", "start_pause");
    EXPECT_TRUE(state().sessionPromptOpen);
    EXPECT_THAT(ports->calls, ElementsAre("showMainWindow"));
    // The shell only opens the dialog when it hears of the change.
    EXPECT_GT(notified, before);
}

TEST_F(SupervisorTest, StartPauseStartsTheNextBlockOfALiveSession) {
    repos->projects.create({.name = "Write", .colour = "#FF7A59"});
    boot();
    store->startSession(120, false);
    // A copy, because finishing the block clears the active block it comes from.
    const std::string first = state().active->block.id;
    store->finishActive("completed");
    ASSERT_FALSE(state().active);
    startSupervisor();

    platform.deliver("tray-action", "start_pause");
    ASSERT_TRUE(state().active);
    EXPECT_NE(state().active->block.id, first);
    // Reads the stored row as well, so a start that only changed the state in memory would fail.
    EXPECT_EQ(storedBlock(state().active->block.id)->status, "active");
    EXPECT_EQ(platform.trays.back().state, "running");
}

// One event sent to a running 25-minute work block, with everything it may cause. Empty lists are
// expectations too: they say that the event must not touch the platform or navigate.
struct ReactionCase {
    std::string name;
    std::string event;
    Json payload;
    std::vector<std::string> platformCalls; // after start
    std::vector<std::string> paths;
    std::string timerStatus; // of the running block afterwards
};

class ReactionTest : public SupervisorFixture,
                     public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(ReactionTest, MapsToTheRightAction) {
    const ReactionCase& c = GetParam();
    planBlock("work", 25);
    startSupervisor();
    // Drops the calls made while starting, so each row lists only what its own event causes.
    platform.calls.clear();
    platform.deliver(c.event, c.payload);
    EXPECT_EQ(platform.calls, c.platformCalls);
    EXPECT_EQ(paths, c.paths);
    // Reads the active block without a check, so a row must not use an event that ends the block.
    EXPECT_EQ(state().active->timer.status, c.timerStatus);
}

// Unknown words and a payload that is not text must leave the block running with no other effect.
// The wrap command only opens the focus page with a query; it does not finish or pause the block.
INSTANTIATE_TEST_SUITE_P(
    Supervisor, ReactionTest,
    ::testing::Values(
        ReactionCase{"TrayStartPause", "tray-action", "start_pause", {}, {}, "paused"},
        ReactionCase{"TrayCapture", "tray-action", "capture", {"showCapture"}, {}, "running"},
        ReactionCase{"TrayMini", "tray-action", "mini", {"mini:show"}, {}, "running"},
        ReactionCase{"TrayUnknown", "tray-action", "show", {}, {}, "running"},
        ReactionCase{"TimerToggle", "timer-command", "toggle", {}, {}, "paused"},
        ReactionCase{"TimerHideMini", "timer-command", "hide-mini", {"mini:hide"}, {}, "running"},
        ReactionCase{
            "TimerWrap", "timer-command", "wrap", {"showMain"}, {"/focus?wrap=1"}, "running"},
        ReactionCase{"TimerOpen", "timer-command", "open", {"showMain"}, {"/focus"}, "running"},
        ReactionCase{"TimerUnknown", "timer-command", "explode", {}, {}, "running"},
        ReactionCase{"TimerNotText", "timer-command", Json{{"toggle", true}}, {}, {}, "running"}),
    [](const auto& info) { return info.param.name; });

// The block ends at 09:25, and one extension adds 15 minutes, so the tray has to show 09:40.
TEST_F(SupervisorTest, ExtendCommandExtendsTheRunningBlock) {
    planBlock("work", 25);
    startSupervisor();
    platform.deliver("timer-command", "extend");
    EXPECT_EQ(state().active->timer.extendedMs, 15 * msPerMinute);
    EXPECT_EQ(platform.trays.back().endsAt, at("09:40"));
}

TEST_F(SupervisorTest, ChannelsFromTheOtherWindows) {
    planBlock("work", 25);
    startSupervisor();
    // The start has already broadcast once; clearing that proves that the request gets exactly one
    // answer of its own.
    platform.broadcasts.clear();
    platform.deliver("timer-request", nullptr);
    ASSERT_EQ(platform.broadcasts.size(), 1u);
    EXPECT_EQ(platform.broadcasts[0].first, "timer-state");

    // Written straight to the repository, as another window would do it, so the store cannot know
    // of it until the event arrives.
    repos->parking.create("call the bank");
    const int before = notified;
    platform.deliver("parking-changed", nullptr);
    EXPECT_EQ(state().parkingOpen, 1);
    EXPECT_GT(notified, before);

    repos->tasks.create({.title = "Renew passport"});
    platform.deliver("tasks-changed", nullptr);
    ASSERT_EQ(state().tasks->size(), 1u);
    EXPECT_EQ(state().tasks->front().title, "Renew passport");
}

TEST_F(SupervisorTest, DayEndAlarmRedrawsEveryObserverAndOtherAlarmsDoNothing) {
    // Planned but not started, so no running timer is involved in the counts.
    planBlock("work", 25, false);
    startSupervisor();
    const int before = notified;
    platform.deliver("alarm", "bell:b1");
    EXPECT_EQ(notified, before);
    platform.deliver("alarm", "day-end");
    EXPECT_EQ(notified, before + 1);
}

TEST_F(SupervisorTest, PhaseCuesPlayOncePerChange) {
    planBlock("work", 25);
    startSupervisor();
    EXPECT_THAT(soundNames(), IsEmpty());
    // With two minutes of wrap-up, a 25-minute block changes phase at 09:23. The clock goes 30
    // seconds past that, and the second tick in the same phase must stay silent.
    setClock("09:23");
    advanceSeconds(30);
    supervisor->tick();
    supervisor->tick();
    EXPECT_THAT(soundNames(), ElementsAre("soft"));
    EXPECT_FALSE(state().moment);

    setClock("09:25");
    advanceSeconds(1);
    // Taken before the tick, to show that the tick itself sends a new tray picture.
    const auto traysBefore = platform.trays.size();
    supervisor->tick();
    supervisor->tick();
    EXPECT_THAT(soundNames(), ElementsAre("soft", "chime"));
    ASSERT_TRUE(state().moment);
    EXPECT_EQ(state().moment->pose, "checkin");
    EXPECT_EQ(state().moment->text, "checkin");
    // The tray switches to the bell look at once.
    ASSERT_GT(platform.trays.size(), traysBefore);
    EXPECT_EQ(platform.trays.back().state, "bell");
}

// The phase found at the start is only remembered, so joining late does not replay the wrap-up
// sound. The next real change, to the bell at 09:25, is still heard.
TEST_F(SupervisorTest, NoCueForThePhaseABlockIsFirstSeenIn) {
    planBlock("work", 25);
    setClock("09:24"); // already in wrap-up when the supervisor first sees it
    startSupervisor();
    supervisor->tick();
    EXPECT_THAT(soundNames(), IsEmpty());
    setClock("09:25");
    advanceSeconds(1);
    supervisor->tick();
    EXPECT_THAT(soundNames(), ElementsAre("chime"));
}

TEST_F(SupervisorTest, AHabitBellRingsWithoutTheMascotCheckingIn) {
    planBlock("habit", 10);
    startSupervisor();
    // Ten minutes after 09:00. A habit has no wrap-up, so the chime is the only sound.
    setClock("09:10");
    advanceSeconds(1);
    supervisor->tick();
    EXPECT_THAT(soundNames(), ElementsAre("chime"));
    EXPECT_FALSE(state().moment);
    EXPECT_EQ(platform.trays.back().state, "bell");
}

TEST_F(SupervisorTest, DayReloadsOnceAfterMidnight) {
    boot();
    setClock("23:59");
    advanceSeconds(59);
    startSupervisor();
    int reloads = 0;
    // Added after the start, so it counts only what the ticks cause. 23:59:59 plus two seconds is
    // 00:00:01 on the next day; the second tick finds the day already loaded.
    store->addListener([&] { ++reloads; });
    advanceSeconds(2);
    supervisor->tick();
    EXPECT_EQ(state().today, "2025-06-11");
    supervisor->tick();
    EXPECT_EQ(reloads, 1);
    // The host heard the new day's picture.
    EXPECT_EQ(platform.trays.back().state, "idle");
}

TEST_F(SupervisorTest, NoDayReloadWhileABlockRuns) {
    planBlock("work", 25, false);
    setClock("23:50");
    // Started at 23:50, the block runs until 00:15, so 00:05 falls in the middle of it. The day
    // must not change under a running block, however often tick is called.
    store->startBlock("b1");
    startSupervisor();

    setClock("00:05", "2025-06-11");
    supervisor->tick();
    supervisor->tick();
    EXPECT_EQ(state().today, day);

    store->finishActive("completed");
    supervisor->tick();
    EXPECT_EQ(state().today, "2025-06-11");
}

TEST_F(SupervisorTest, FailedDayReloadIsTriedAgainNextTick) {
    boot();
    setClock("23:59");
    advanceSeconds(59);
    startSupervisor();
    // Without this table the reload fails. The tick has to swallow the error and keep the old day,
    // and must not note the new day as loaded, or the second tick would not try again.
    conn->execute("ALTER TABLE day_plans RENAME TO day_plans_away");
    advanceSeconds(2);
    supervisor->tick();
    EXPECT_EQ(state().today, day);

    conn->execute("ALTER TABLE day_plans_away RENAME TO day_plans");
    supervisor->tick();
    EXPECT_EQ(state().today, "2025-06-11");
}

TEST_F(SupervisorTest, WakeDuringABlockAsksAboutTheTimeAwayOnce) {
    planBlock("work", 60);
    startSupervisor();
    setClock("09:50");
    const int before = notified;
    platform.deliver("system-wake", 45 * msPerMinute);
    EXPECT_NEAR(static_cast<double>(state().awayGapMs), 45.0 * msPerMinute, msPerSecond);
    EXPECT_GT(notified, before);

    setClock("10:10");
    // The first question is still unanswered, so the shorter second absence must not replace the
    // 45 minutes.
    platform.deliver("system-wake", 15 * msPerMinute);
    EXPECT_NEAR(static_cast<double>(state().awayGapMs), 45.0 * msPerMinute, msPerSecond);
}

TEST_F(SupervisorTest, WakeAsksNothingWithoutABlockOrWithTheFlagOffOrUnderTheThreshold) {
    boot();
    startSupervisor();
    platform.deliver("system-wake", 45 * msPerMinute);
    EXPECT_EQ(state().awayGapMs, 0);
    // Destroyed first because startSupervisor builds the new supervisor before the assignment
    // frees the old one, and for a moment both would exist.
    supervisor.reset();

    planBlock("work", 60);
    store->updateSettings({{"featureFlags", {{"awayDetection", false}}}});
    startSupervisor();
    setClock("09:50");
    platform.deliver("system-wake", 45 * msPerMinute);
    EXPECT_EQ(state().awayGapMs, 0);

    store->updateSettings({{"featureFlags", {{"awayDetection", true}}}});
    // The flag is on again and a block is running, so only the short absence of five minutes can
    // explain the zero.
    platform.deliver("system-wake", 5 * msPerMinute);
    EXPECT_EQ(state().awayGapMs, 0);
}

TEST_F(SupervisorTest, NoiseAndCloseToTaskbarFollowTheSettings) {
    planBlock("work", 25);
    startSupervisor();
    ASSERT_FALSE(noises.empty());
    EXPECT_EQ(noises.back().kind, std::nullopt);

    store->updateSettings({{"focusSound", true}});
    EXPECT_EQ(noises.back(), (FocusNoise{NoiseKind::Pink, 0.4}));
    store->updateSettings({{"closeToTaskbar", false}});
    // An unrelated setting: the list below shows that closeToTaskbar is sent again only when its
    // own value changes.
    store->updateSettings({{"soundVolume", 0.9}});
    EXPECT_THAT(platform.callsStartingWith("closeToTaskbar"),
                ElementsAre("closeToTaskbar:on", "closeToTaskbar:off"));
}

TEST_F(SupervisorTest, AFailingStoreActionStaysInsideTheSupervisor) {
    planBlock("work", 25);
    startSupervisor();
    // Armed after the start, so the write that fails is the one made by the pause. Memory and the
    // stored row must both still say that the block runs.
    conn->failOnWrite(1);
    EXPECT_NO_THROW(platform.deliver("tray-action", "start_pause"));
    EXPECT_EQ(state().active->timer.status, "running");
    EXPECT_EQ(storedBlock("b1")->status, "active");
}

TEST_F(SupervisorTest, StopRemovesEveryReactionSilencesAndDropsShortcuts) {
    planBlock("work", 25);
    startSupervisor();
    // Copied before stop drops the shortcuts, so that it can still be called afterwards.
    const auto shortcut = platform.shortcuts.at("CommandOrControl+Shift+P");
    supervisor->stop();
    EXPECT_EQ(platform.listenerCount(), 0u);
    EXPECT_EQ(noises.back(), FocusNoise{});
    EXPECT_EQ(platform.calls.back(), "unregisterAll");

    const auto trays = platform.trays.size();
    // Pauses through the store, which the supervisor no longer hears. If the shortcut below still
    // worked, it would toggle the timer back to running and the last check would fail.
    store->togglePause();
    shortcut(); // a press already on its way does nothing
    EXPECT_EQ(platform.trays.size(), trays);
    EXPECT_EQ(state().active->timer.status, "paused");
}

} // namespace
} // namespace qm::test
