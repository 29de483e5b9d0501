/*
 * Pins the block timer's arithmetic, state changes and stored JSON with instants passed in by
 * hand, so no test waits or reads a clock. Operations take a timer and return a changed one, or an
 * empty optional when they do not apply; readTimer then derives phase, remaining time and bell
 * from the timer, an instant and the config. An open pause is held in pausedAt and joins
 * pausedTotalMs when the timer resumes or ends. Later groups try clocks that run backwards, stored
 * numbers out of range and values at the ends of 64 bits.
 */
#include "planning/block_timer.h"
#include "model/bounded_numbers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace qm {
namespace {

constexpr Instant t0 = 1'750'000'000'000; // an arbitrary start instant
constexpr std::int64_t min = msPerMinute;

// Default settings give a 2 minute wrap-up, a 90 minute cap and 15 minute extensions, as
// TimerConfigTest checks. Many expected values below rest on these three, so a changed default
// moves them too.
TimerConfig defaults() {
    return timerConfig(Settings{});
}

// Starts at t0, so the instant t0 + n * min means n minutes of elapsed time until a pause or
// discount is taken off.
BlockTimer running(double minutes, std::string id = "b1") {
    return startTimer(t0, minutes, std::move(id), "work");
}

// Another exception type is not caught here and fails the test. The "<no failure>" text makes a
// call that returned normally differ from the expected messages.
template <typename F> std::string failureOf(F&& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "<no failure>";
}

// The timer must be running or paused. For an idle or ended one endTimer returns an empty
// optional, and dereferencing that is undefined behaviour.
BlockTimer ended(const BlockTimer& t, Instant at) {
    return *endTimer(t, at, "completed");
}

// ---- stored form ----------------------------------------------------------

TEST(BlockTimerJson, WritesEveryKeyInOrderCompactly) {
    // Exact text is compared, so key order, the lack of spaces and the explicit nulls are part of
    // the stored form. An unset isShort is left out instead of being written as null.
    EXPECT_EQ(timerToJsonText(idleTimer()),
              R"({"blockId":null,"kind":"work","status":"idle","startedAt":null,"plannedMs":0,)"
              R"("extendedMs":0,"extensions":0,"pausedAt":null,"pausedTotalMs":0,"endedAt":null,)"
              R"("endReason":null})");

    // Pausing records the instant 61000 but leaves pausedTotalMs at 0. Ending below closes the
    // pause: 121000 - 61000 = 60000 is added to the total and pausedAt goes back to null.
    const BlockTimer paused = *pauseTimer(startTimer(1000, 25, "abc", "habit"), 61'000);
    EXPECT_EQ(timerToJsonText(paused),
              R"({"blockId":"abc","kind":"habit","status":"paused","startedAt":1000,)"
              R"("plannedMs":1500000,"extendedMs":0,"extensions":0,"pausedAt":61000,)"
              R"("pausedTotalMs":0,"endedAt":null,"endReason":null})");

    const BlockTimer done = *endTimer(paused, 121'000, "skipped");
    EXPECT_EQ(timerToJsonText(done),
              R"({"blockId":"abc","kind":"habit","status":"ended","startedAt":1000,)"
              R"("plannedMs":1500000,"extendedMs":0,"extensions":0,"pausedAt":null,)"
              R"("pausedTotalMs":60000,"endedAt":121000,"endReason":"skipped"})");
}

TEST(BlockTimerJson, WritesShortLastAndOnlyOnceSet) {
    // Nothing has elapsed at instant 0, so the new plan is 0 + 5 minutes, or 300000 ms, in place
    // of the original 40 minutes.
    const BlockTimer starter = *runTimerFor(startTimer(0, 40, "b"), 0, 5);
    EXPECT_EQ(timerToJsonText(starter),
              R"({"blockId":"b","kind":"work","status":"running","startedAt":0,)"
              R"("plannedMs":300000,"extendedMs":0,"extensions":0,"pausedAt":null,)"
              R"("pausedTotalMs":0,"endedAt":null,"endReason":null,"short":true})");

    // Extending a short run sets the flag to false and does not clear it, so the key stays in the
    // text.
    const BlockTimer extended = *extendTimer(starter, defaults());
    EXPECT_EQ(timerToJsonText(extended),
              R"({"blockId":"b","kind":"work","status":"running","startedAt":0,)"
              R"("plannedMs":300000,"extendedMs":900000,"extensions":1,"pausedAt":null,)"
              R"("pausedTotalMs":0,"endedAt":null,"endReason":null,"short":false})");
}

TEST(BlockTimerJson, RoundTripsEveryState) {
    const BlockTimer r = running(40);
    const BlockTimer p = *pauseTimer(r, t0 + 5 * min);
    // Five minutes were worked before the pause, so this plans 5 + 5 = 10 minutes and books a 2
    // minute pause. With the extension after it, the list covers isShort unset, true and false.
    const BlockTimer s = *runTimerFor(p, t0 + 7 * min, 5);
    const BlockTimer x = *extendTimer(s, defaults());
    for (const BlockTimer& t : {idleTimer(), r, p, s, x, ended(x, t0 + 30 * min)}) {
        const auto back = timerFromJsonText(timerToJsonText(t));
        ASSERT_TRUE(back.has_value()) << timerToJsonText(t);
        EXPECT_EQ(*back, t);
    }
}

TEST(BlockTimerJson, DamagedStoredTextReadsAsNoTimer) {
    // Starting from valid text makes the missing last brace the single fault of the truncated
    // case. The long literals work the same way, with one bad value in an otherwise complete
    // timer: a numeric blockId, an unknown status, a quoted plannedMs and a quoted short.
    const std::string good = timerToJsonText(running(25));
    const std::string cases[] = {
        "",
        "not json",
        good.substr(0, good.size() - 1), // truncated
        "null",
        "42",
        R"("text")",
        "[1,2,3]",
        "{}",
        R"({"status":"running"})", // a fragment, not a timer
        R"({"blockId":1,"kind":"work","status":"running","startedAt":0,"plannedMs":1,)"
        R"("extendedMs":0,"extensions":0,"pausedAt":null,"pausedTotalMs":0,"endedAt":null,)"
        R"("endReason":null})",
        R"({"blockId":"b","kind":"work","status":"sleeping","startedAt":0,"plannedMs":1,)"
        R"("extendedMs":0,"extensions":0,"pausedAt":null,"pausedTotalMs":0,"endedAt":null,)"
        R"("endReason":null})",
        R"({"blockId":"b","kind":"work","status":"running","startedAt":0,"plannedMs":"1",)"
        R"("extendedMs":0,"extensions":0,"pausedAt":null,"pausedTotalMs":0,"endedAt":null,)"
        R"("endReason":null})",
        R"({"blockId":"b","kind":"work","status":"running","startedAt":0,"plannedMs":1,)"
        R"("extendedMs":0,"extensions":0,"pausedAt":null,"pausedTotalMs":0,"endedAt":null,)"
        R"("endReason":null,"short":"yes"})",
    };
    for (const std::string& text : cases) {
        // Parse errors and wrong types have to come back as an empty optional; an exception that
        // escaped would fail the test as well.
        EXPECT_FALSE(timerFromJsonText(text).has_value()) << text;
    }
}

TEST(BlockTimerJson, ReadsTimerWithKeysInAnyOrderAndNullShort) {
    // A null short is accepted and reads as unset, although the writer omits the key in that case.
    const auto t = timerFromJsonText(
        R"({"status":"running","kind":"break","blockId":"b","startedAt":5,"plannedMs":60000,)"
        R"("extendedMs":0,"extensions":0,"pausedAt":null,"pausedTotalMs":0,"endedAt":null,)"
        R"("endReason":null,"short":null})");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->kind, "break");
    EXPECT_EQ(t->startedAt, 5);
    EXPECT_FALSE(t->isShort.has_value());
}

// ---- operations ------------------------------------------------------------

TEST(BlockTimer, IdleTimerHasIdleValues) {
    const BlockTimer t = idleTimer();
    EXPECT_FALSE(t.blockId);
    EXPECT_EQ(t.kind, "work");
    EXPECT_EQ(t.status, "idle");
    EXPECT_FALSE(t.startedAt);
    EXPECT_EQ(timerDuration(t), 0);
    EXPECT_FALSE(t.isShort);
}

TEST(BlockTimer, StartTimerRunsFromTheStartInstant) {
    const BlockTimer t = startTimer(t0, 40, "b7", "habit");
    EXPECT_EQ(t.status, "running");
    EXPECT_EQ(t.blockId, "b7");
    EXPECT_EQ(t.kind, "habit");
    EXPECT_EQ(t.startedAt, t0);
    EXPECT_EQ(t.plannedMs, 40 * min);
    // Fractions of a minute are kept: 0.5 * 60000 = 30000 ms.
    EXPECT_EQ(startTimer(t0, 0.5).plannedMs, 30'000);
    EXPECT_EQ(startTimer(t0, 10).kind, "work");
    EXPECT_FALSE(startTimer(t0, 10).blockId);
}

TEST(BlockTimer, StartTimerRejectsNonPositiveMinutes) {
    // NaN compares false with everything, so a plain "m <= 0" check would let it through, and
    // infinity has no value in whole milliseconds. Both are refused with the same message as zero.
    for (const double m : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(failureOf([&] { startTimer(t0, m); }), "plannedMinutes must be positive") << m;
    }
}

TEST(BlockTimer, OperationsThatDoNotApplyLeaveTheTimerUnchanged) {
    const TimerConfig cfg = defaults();
    const BlockTimer idle = idleTimer();
    const BlockTimer run = running(40);
    const BlockTimer paused = *pauseTimer(run, t0 + min);
    const BlockTimer done = ended(run, t0 + 2 * min);
    // At the default cap of 90 minutes this block has no room left, so extending is refused even
    // while it runs.
    const BlockTimer atCap = running(90);
    // Without the instant the pause began, its length cannot be worked out, so resumeTimer leaves
    // such a timer alone.
    BlockTimer pausedNoInstant = paused;
    pausedNoInstant.pausedAt.reset();

    EXPECT_FALSE(pauseTimer(paused, t0 + 3 * min));
    EXPECT_FALSE(pauseTimer(idle, t0));
    EXPECT_FALSE(pauseTimer(done, t0));
    EXPECT_FALSE(resumeTimer(run, t0));
    EXPECT_FALSE(resumeTimer(idle, t0));
    EXPECT_FALSE(resumeTimer(done, t0));
    EXPECT_FALSE(resumeTimer(pausedNoInstant, t0));
    EXPECT_FALSE(togglePauseTimer(idle, t0));
    EXPECT_FALSE(togglePauseTimer(done, t0));
    EXPECT_FALSE(extendTimer(idle, cfg));
    EXPECT_FALSE(extendTimer(done, cfg));
    EXPECT_FALSE(extendTimer(atCap, cfg));
    EXPECT_FALSE(endTimer(idle, t0, "completed"));
    EXPECT_FALSE(endTimer(done, t0 + 9 * min, "skipped"));
    // Zero and negative amounts are refused on a live timer too; taking away a negative amount
    // would add worked time.
    EXPECT_FALSE(discountAway(run, 0));
    EXPECT_FALSE(discountAway(run, -5));
    EXPECT_FALSE(discountAway(idle, min));
    EXPECT_FALSE(discountAway(done, min));
    // The status check comes before the minutes check.
    EXPECT_FALSE(runTimerFor(idle, t0, 0));
    EXPECT_FALSE(runTimerFor(done, t0, -1));
}

TEST(BlockTimer, PauseFreezesElapsedAndResumeCountsThePause) {
    const BlockTimer run = running(40);
    const BlockTimer paused = *pauseTimer(run, t0 + 10 * min);
    EXPECT_EQ(paused.status, "paused");
    EXPECT_EQ(paused.pausedAt, t0 + 10 * min);
    // Elapsed time of a paused timer is measured to pausedAt, so asking at minute 12 still gives
    // 10.
    EXPECT_EQ(timerElapsed(paused, t0 + 12 * min), 10 * min);

    const BlockTimer resumed = *resumeTimer(paused, t0 + 13 * min);
    EXPECT_EQ(resumed.status, "running");
    EXPECT_FALSE(resumed.pausedAt);
    EXPECT_EQ(resumed.pausedTotalMs, 180'000);
    // The 3 minute pause is taken off: 20 - 3 = 17 minutes worked.
    EXPECT_EQ(timerElapsed(resumed, t0 + 20 * min), 17 * min);
}

TEST(BlockTimer, TogglePauseAlternates) {
    const BlockTimer paused = *togglePauseTimer(running(40), t0 + min);
    EXPECT_EQ(paused.status, "paused");
    const BlockTimer again = *togglePauseTimer(paused, t0 + 2 * min);
    EXPECT_EQ(again.status, "running");
    EXPECT_EQ(again.pausedTotalMs, min);
}

TEST(BlockTimer, EndTimerFreezesElapsedAndClosesAnOpenPause) {
    const BlockTimer done = *endTimer(running(40), t0 + 30 * min, "completed");
    EXPECT_EQ(done.status, "ended");
    EXPECT_EQ(done.endedAt, t0 + 30 * min);
    EXPECT_EQ(done.endReason, "completed");
    // Once ended, the timer is measured to endedAt, however late the question comes.
    EXPECT_EQ(timerElapsed(done, t0 + 99 * min), 30 * min);

    const BlockTimer paused = *pauseTimer(running(40), t0 + 20 * min);
    // Ending books the open pause first, 26 - 20 = 6 minutes. Without that step the pause would
    // count as work and the result would be 26 minutes instead of 20.
    const BlockTimer skipped = *endTimer(paused, t0 + 26 * min, "skipped");
    EXPECT_FALSE(skipped.pausedAt);
    EXPECT_EQ(skipped.pausedTotalMs, 6 * min);
    EXPECT_EQ(timerElapsedMinutes(skipped, t0 + 60 * min), 20);
}

TEST(BlockTimer, ElapsedMinutesRoundHalfUp) {
    const BlockTimer run = running(40);
    // 89,999 ms is just under 1.5 minutes and rounds down to 1, while 90,000 ms is exactly 1.5 and
    // rounds up to 2.
    EXPECT_EQ(timerElapsedMinutes(run, t0 + 89'999), 1);
    EXPECT_EQ(timerElapsedMinutes(run, t0 + 90'000), 2);
    EXPECT_EQ(timerElapsedMinutes(idleTimer(), t0), 0);
}

TEST(BlockTimer, RunTimerForOnAPausedTimerEndsThatManyMinutesFromNow) {
    const TimerConfig cfg = defaults();
    // Extended first to show that runTimerFor discards the extension. With 12 minutes worked, the
    // new plan is 12 + 5 = 17 minutes, extendedMs and extensions return to 0, and the pause from
    // minute 12 to 20 is booked as 8 minutes.
    BlockTimer t = *extendTimer(running(40), cfg);
    t = *pauseTimer(t, t0 + 12 * min);
    const Instant now = t0 + 20 * min;
    const BlockTimer r = *runTimerFor(t, now, 5);

    EXPECT_EQ(r.status, "running");
    EXPECT_FALSE(r.pausedAt);
    EXPECT_EQ(r.pausedTotalMs, 8 * min);
    EXPECT_EQ(r.extendedMs, 0);
    EXPECT_EQ(r.extensions, 0);
    EXPECT_EQ(r.isShort, true);
    EXPECT_EQ(readTimer(r, now, cfg).remainingMs, 5 * min);
    EXPECT_EQ(readTimer(r, now, cfg).bellAt, now + 5 * min);
    // A short run never shows the wrap-up phase, right up to the bell.
    EXPECT_EQ(readTimer(r, now + 5 * min - 1, cfg).phase, TimerPhase::focus);
    EXPECT_EQ(readTimer(r, now + 5 * min, cfg).phase, TimerPhase::bell);
}

TEST(BlockTimer, RunTimerForMovesABellTimerBackToFocus) {
    const TimerConfig cfg = defaults();
    const BlockTimer t = running(25);
    // At 31 minutes a 25 minute block is 6 minutes over. The new length counts from the time
    // already worked, so the overtime disappears and a full 10 minutes remain.
    const Instant late = t0 + 31 * min;
    ASSERT_EQ(readTimer(t, late, cfg).phase, TimerPhase::bell);
    const BlockTimer r = *runTimerFor(t, late, 10);
    const TimerView v = readTimer(r, late, cfg);
    EXPECT_EQ(v.phase, TimerPhase::focus);
    EXPECT_EQ(v.remainingMs, 10 * min);
    EXPECT_EQ(v.overtimeMs, 0);
    // Extension room is measured from the new length: 31 + 10 = 41 minutes.
    EXPECT_EQ(v.nextExtensionMs, 15 * min);
}

TEST(BlockTimer, RunTimerForRejectsNonPositiveMinutesOnALiveTimer) {
    const BlockTimer run = running(40);
    const BlockTimer paused = *pauseTimer(run, t0 + min);
    // A live timer throws for bad minutes, whereas an idle or ended one returns an empty optional
    // for the same input.
    for (const BlockTimer& t : {run, paused}) {
        for (const double m : {0.0, -3.0, std::nan("")}) {
            EXPECT_EQ(failureOf([&] { runTimerFor(t, t0 + 2 * min, m); }),
                      "minutes must be positive");
        }
    }
}

struct ExtensionCase {
    double plannedMinutes;
    std::vector<std::int64_t> steps; // minutes granted by successive extensions
};

TEST(BlockTimer, ExtensionsStopAtTheCapWithAShortenedLastOne) {
    const TimerConfig cfg = defaults(); // extend 15, cap 90
    // For 40 minutes the lengths run 55, 70, 85, and the 5 minutes left under the cap become the
    // last step. A block planned above the cap, such as 120, keeps its length but gets no
    // extension.
    const ExtensionCase cases[] = {
        {40, {15, 15, 15, 5}},
        {50, {15, 15, 10}},
        {25, {15, 15, 15, 15, 5}},
        {89.5, {}}, // 30 seconds of room is less than a minute
        {89, {1}},
        {90, {}},
        {120, {}},
    };
    for (const auto& c : cases) {
        BlockTimer t = running(c.plannedMinutes);
        std::vector<std::int64_t> granted;
        while (auto next = extendTimer(t, cfg)) {
            // The difference in extendedMs is this grant alone, so t must still hold the previous
            // timer here and is replaced afterwards.
            granted.push_back((next->extendedMs - t.extendedMs) / min);
            EXPECT_EQ(next->extensions, t.extensions + 1);
            t = *next;
            // Ends the test if extendTimer kept granting time; the longest case in the table needs
            // five steps.
            ASSERT_LE(granted.size(), 10u);
        }
        EXPECT_EQ(granted, c.steps) << c.plannedMinutes;
        // Reading at t0 shows that the cap depends on the block's length and not on how much of it
        // has passed.
        const TimerView v = readTimer(t, t0, cfg);
        EXPECT_TRUE(v.capReached) << c.plannedMinutes;
        EXPECT_FALSE(v.canExtend);
        EXPECT_EQ(v.nextExtensionMs, 0);
    }
}

TEST(BlockTimer, NextExtensionNeedsAFullMinuteOfRoom) {
    // The values are wrap-up, cap and extension length. Setting plannedMs directly leaves exactly
    // 59,999 ms of room, which gives nothing, and then 60,000 ms, which is granted whole although
    // it is less than the 15 minute step.
    const TimerConfig cfg{2 * min, 30 * min, 15 * min};
    BlockTimer t = running(29);
    t.plannedMs = 30 * min - 59'999;
    EXPECT_EQ(nextExtension(t, cfg), 0);
    EXPECT_TRUE(readTimer(t, t0, cfg).capReached);
    t.plannedMs = 30 * min - 60'000;
    EXPECT_EQ(nextExtension(t, cfg), 60'000);
    EXPECT_TRUE(readTimer(t, t0, cfg).canExtend);
    EXPECT_FALSE(readTimer(t, t0, cfg).capReached);
}

TEST(BlockTimer, ExtensionOfAPausedTimerKeepsItPaused) {
    const BlockTimer paused = *pauseTimer(running(40), t0 + min);
    const BlockTimer x = *extendTimer(paused, defaults());
    EXPECT_EQ(x.status, "paused");
    EXPECT_EQ(x.extendedMs, 15 * min);
}

TEST(BlockTimer, ExtendingAStarterBringsBackTheWrapUp) {
    const TimerConfig cfg = defaults();
    const BlockTimer starter = *runTimerFor(running(40), t0, 5);
    EXPECT_FALSE(wrapUpAllowed(starter, cfg));
    const BlockTimer x = *extendTimer(starter, cfg); // 5 + 15 = 20 minutes
    EXPECT_EQ(x.isShort, false);
    EXPECT_TRUE(wrapUpAllowed(x, cfg));
    // The length is now 20 minutes, so the 2 minute wrap-up begins at minute 18.
    EXPECT_EQ(readTimer(x, t0 + 18 * min, cfg).phase, TimerPhase::wrapUp);
}

struct WrapUpCase {
    double plannedMinutes;
    double wrapUpMinutes;
    bool allowed;
};

TEST(BlockTimer, WrapUpNeedsALongEnoughNormalBlock) {
    // The table fits two conditions: at least 10 minutes long, and at least twice the wrap-up.
    // 9.99 with 2 fails the first, 11 with 6 fails the second because it needs 12, and a wrap-up
    // of 0 turns the phase off.
    const WrapUpCase cases[] = {
        {10, 2, true},  {9.99, 2, false}, {5, 2, false},  {12, 6, true},
        {11, 6, false}, {40, 0, false},   {40, 10, true}, {19, 10, false},
    };
    for (const auto& c : cases) {
        Settings s;
        s.wrapUpMinutes = c.wrapUpMinutes;
        EXPECT_EQ(wrapUpAllowed(running(c.plannedMinutes), timerConfig(s)), c.allowed)
            << c.plannedMinutes << " / " << c.wrapUpMinutes;
    }
}

// ---- readTimer ---------------------------------------------------------------

struct PhaseCase {
    std::int64_t atMs; // since the start
    TimerPhase phase;
    std::int64_t remainingMs;
    std::int64_t overtimeMs;
};

TEST(ReadTimer, RunningPhasesAtTheirBoundaries) {
    const TimerConfig cfg = defaults(); // wrap-up 2 minutes
    const BlockTimer t = running(40);
    // Both boundaries belong to the later phase: exactly 2 minutes remaining is already wrap-up,
    // and exactly 0 is already the bell. One millisecond earlier still reads as the phase before.
    const PhaseCase cases[] = {
        {0, TimerPhase::focus, 40 * min, 0},
        {38 * min - 1, TimerPhase::focus, 2 * min + 1, 0},
        {38 * min, TimerPhase::wrapUp, 2 * min, 0},
        {40 * min - 1, TimerPhase::wrapUp, 1, 0},
        {40 * min, TimerPhase::bell, 0, 0},
        {45 * min, TimerPhase::bell, 0, 5 * min},
    };
    for (const auto& c : cases) {
        const TimerView v = readTimer(t, t0 + c.atMs, cfg);
        EXPECT_EQ(v.phase, c.phase) << c.atMs;
        EXPECT_EQ(v.elapsedMs, c.atMs);
        EXPECT_EQ(v.durationMs, 40 * min);
        EXPECT_EQ(v.remainingMs, c.remainingMs) << c.atMs;
        EXPECT_EQ(v.overtimeMs, c.overtimeMs) << c.atMs;
        // Remaining time stops at 0, so for an overdue block bellAt equals the instant asked
        // about. At minute 45 it is minute 45, not the 40 at which the block ran out.
        EXPECT_EQ(v.bellAt, t0 + c.atMs + c.remainingMs) << c.atMs;
    }
    EXPECT_DOUBLE_EQ(readTimer(t, t0 + 10 * min, cfg).progress, 0.25);
    EXPECT_DOUBLE_EQ(readTimer(t, t0 + 45 * min, cfg).progress, 1.0);
}

TEST(ReadTimer, IdleTimerReadsAsNothing) {
    const TimerView v = readTimer(idleTimer(), t0, defaults());
    EXPECT_EQ(v, TimerView{});
    EXPECT_EQ(v.phase, TimerPhase::idle);
    EXPECT_FALSE(v.bellAt);
}

TEST(ReadTimer, PausedAndEndedTimersHaveNoBell) {
    const TimerConfig cfg = defaults();
    // One minute remains, which would be wrap-up on a running timer, but the paused state takes
    // precedence. Reading at minute 60 does not use up that minute.
    const BlockTimer paused = *pauseTimer(running(40), t0 + 39 * min);
    const TimerView p = readTimer(paused, t0 + 60 * min, cfg);
    EXPECT_EQ(p.phase, TimerPhase::paused);
    EXPECT_EQ(p.remainingMs, min);
    EXPECT_FALSE(p.bellAt);
    EXPECT_TRUE(p.canExtend);

    const BlockTimer done = ended(running(40), t0 + 20 * min);
    const TimerView e = readTimer(done, t0 + 60 * min, cfg);
    EXPECT_EQ(e.phase, TimerPhase::ended);
    EXPECT_EQ(e.elapsedMs, 20 * min);
    EXPECT_FALSE(e.bellAt);
    EXPECT_EQ(e.nextExtensionMs, 0);
    EXPECT_FALSE(e.canExtend);
    // An ended timer has neither flag set, so capReached is not simply the opposite of canExtend.
    EXPECT_FALSE(e.capReached);
}

TEST(ReadTimer, ExtensionMovesABellTimerBack) {
    const TimerConfig cfg = defaults();
    const BlockTimer t = running(40);
    const Instant now = t0 + 41 * min;
    ASSERT_EQ(readTimer(t, now, cfg).phase, TimerPhase::bell);
    // The length becomes 40 + 15 = 55 minutes, and 55 - 41 leaves 14, which is well before the
    // wrap-up.
    const TimerView v = readTimer(*extendTimer(t, cfg), now, cfg);
    EXPECT_EQ(v.phase, TimerPhase::focus);
    EXPECT_EQ(v.remainingMs, 14 * min);
    EXPECT_EQ(v.overtimeMs, 0);
}

TEST(ReadTimer, SettingsChangesApplyToTheRunningBlockAtOnce) {
    const BlockTimer t = running(40);
    Settings s;
    s.wrapUpMinutes = 5;
    s.blockCapMinutes = 45;
    // The config is passed at reading time and is not stored in the timer. Minute 36 leaves 4
    // minutes, inside the new 5 minute wrap-up, and the cap of 45 cuts the next extension from 15
    // minutes to 5.
    const TimerView v = readTimer(t, t0 + 36 * min, timerConfig(s));
    EXPECT_EQ(v.phase, TimerPhase::wrapUp);
    EXPECT_EQ(v.nextExtensionMs, 5 * min);
}

TEST(TimerConfigTest, ConvertsMinutesToMilliseconds) {
    EXPECT_EQ(defaults(), (TimerConfig{2 * min, 90 * min, 15 * min}));
    Settings s;
    s.wrapUpMinutes = 0.5;
    EXPECT_EQ(timerConfig(s).wrapUpMs, 30'000);
}

TEST(TimerPhaseName, NamesEveryPhase) {
    // Exact spelling matters, including the capital in "wrapUp".
    EXPECT_EQ(phaseName(TimerPhase::idle), "idle");
    EXPECT_EQ(phaseName(TimerPhase::focus), "focus");
    EXPECT_EQ(phaseName(TimerPhase::wrapUp), "wrapUp");
    EXPECT_EQ(phaseName(TimerPhase::bell), "bell");
    EXPECT_EQ(phaseName(TimerPhase::paused), "paused");
    EXPECT_EQ(phaseName(TimerPhase::ended), "ended");
}

// ---- clock moving backwards ------------------------------------------------

TEST(BlockTimerClockBackwards, NothingGoesNegative) {
    const TimerConfig cfg = defaults();
    const BlockTimer t = running(40);
    // Elapsed time stops at 0; a value of -5 minutes would make 45 minutes remain of a 40 minute
    // block.
    const TimerView before = readTimer(t, t0 - 5 * min, cfg);
    EXPECT_EQ(before.elapsedMs, 0);
    EXPECT_EQ(before.remainingMs, 40 * min);
    EXPECT_EQ(before.progress, 0);
    EXPECT_EQ(before.phase, TimerPhase::focus);

    // Resuming "before" the pause began adds no negative pause.
    const BlockTimer paused = *pauseTimer(t, t0 + 10 * min);
    const BlockTimer resumed = *resumeTimer(paused, t0 + 8 * min);
    EXPECT_EQ(resumed.pausedTotalMs, 0);
    // This end comes 5 minutes before the recorded pause, and the negative pause length is taken
    // as 0.
    const BlockTimer endedEarly = *endTimer(paused, t0 + 5 * min, "completed");
    EXPECT_EQ(endedEarly.pausedTotalMs, 0);

    // Paused or ended at an instant before the start.
    EXPECT_EQ(timerElapsed(*pauseTimer(t, t0 - min), t0 + 10 * min), 0);
    EXPECT_EQ(timerElapsed(*endTimer(t, t0 - min, "skipped"), t0 + 10 * min), 0);

    // A resume-for length is measured from zero worked time, not below it.
    const BlockTimer r = *runTimerFor(t, t0 - 3 * min, 5);
    // Adding to -3 minutes would plan only 2.
    EXPECT_EQ(r.plannedMs, 5 * min);

    // The clock jumping back past a wake is no time away.
    EXPECT_EQ(awayGap(t, t0 + 20 * min, t0 + 10 * min, 0), 0);
}

// ---- time away ---------------------------------------------------------------

TEST(AwayGap, CountsOnlyGapsBeyondTheThresholdOfARunningTimer) {
    const BlockTimer run = running(40);
    const std::int64_t threshold = 10 * min;
    const Instant seen = t0 + min;
    // A gap equal to the threshold is not counted. One millisecond more returns the whole gap,
    // threshold + 1, and not just the part beyond the threshold.
    EXPECT_EQ(awayGap(run, seen, seen + threshold, threshold), 0);
    EXPECT_EQ(awayGap(run, seen, seen + threshold + 1, threshold), threshold + 1);
    // With no earlier sighting there is nothing to measure from. The paused timer below gives 0 as
    // well, since its time is not counting as work anyway.
    EXPECT_EQ(awayGap(run, std::nullopt, seen + 60 * min, threshold), 0);
    EXPECT_EQ(awayGap(*pauseTimer(run, seen), seen, seen + 60 * min, threshold), 0);
    EXPECT_EQ(awayGap(idleTimer(), seen, seen + 60 * min, threshold), 0);
}

TEST(AwayGap, DiscountedTimeNoLongerCountsAsWorked) {
    const BlockTimer run = running(40);
    // Discounted time is booked as a pause while the timer keeps running, so at minute 30 the
    // elapsed time is 30 - 12 = 18.
    const BlockTimer d = *discountAway(run, 12 * min);
    EXPECT_EQ(d.pausedTotalMs, 12 * min);
    EXPECT_EQ(d.status, "running");
    EXPECT_EQ(timerElapsed(d, t0 + 30 * min), 18 * min);
    // On a paused timer the discount comes off the frozen time, 30 - 5 = 25 minutes, and the pause
    // stays open.
    const BlockTimer p = *discountAway(*pauseTimer(run, t0 + 30 * min), 5 * min);
    EXPECT_EQ(p.status, "paused");
    EXPECT_EQ(timerElapsed(p, t0 + 50 * min), 25 * min);
}

// ---- damaged numbers -----------------------------------------------------------

namespace damaged {

// The stored form of a running 25-minute block with one key replaced.
Json storedWith(const char* key, const Json& value) {
    Json j = toJson(running(25));
    j[key] = value;
    return j;
}

} // namespace damaged

TEST(BlockTimerJson, NumbersOutsideTheirRangesReadAsADamagedTimer) {
    using damaged::storedWith;
    constexpr std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    // The base timer is valid, so a rejection comes from the one replaced value. 1e300 and -1e300
    // do not fit a 64-bit integer, and converting such a double is undefined behaviour in C++. A
    // null startedAt is refused because this timer is running.
    const std::vector<std::pair<const char*, Json>> outOfRange = {
        {"plannedMs", 0},
        {"plannedMs", -60000},
        {"plannedMs", maxStoredBlockMs + 1},
        {"plannedMs", huge},
        {"plannedMs", 1e300},
        {"extendedMs", -1},
        {"extendedMs", huge},
        {"extensions", -1},
        {"extensions", maxStoredExtensions + 1},
        {"pausedTotalMs", -1},
        {"pausedTotalMs", huge},
        {"startedAt", nullptr},
        {"startedAt", -1},
        {"startedAt", huge},
        {"startedAt", -1e300},
        {"pausedAt", huge},
        {"endedAt", std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& [key, value] : outOfRange) {
        EXPECT_FALSE(readStoredTimer(storedWith(key, value)).has_value())
            << key << " = " << value.dump();
    }

    // The ends of the ranges still read, and so does the idle timer with no length.
    const std::vector<std::pair<const char*, Json>> atTheEdge = {
        {"plannedMs", 1},
        {"plannedMs", maxStoredBlockMs},
        {"extendedMs", maxStoredBlockMs},
        {"extensions", maxStoredExtensions},
        {"pausedTotalMs", maxStoredPausedMs},
        {"startedAt", 0},
        {"startedAt", maxStoredInstant},
    };
    for (const auto& [key, value] : atTheEdge) {
        EXPECT_TRUE(readStoredTimer(storedWith(key, value)).has_value())
            << key << " = " << value.dump();
    }
    // Idle is the exception to two rules above: its plannedMs of 0 and null startedAt are
    // accepted.
    EXPECT_EQ(readStoredTimer(toJson(idleTimer())), idleTimer());
}

TEST(BlockTimerExtremes, ArithmeticSaturatesInsteadOfOverflowing) {
    constexpr std::int64_t big = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t small = std::numeric_limits<std::int64_t>::min();
    // Timers built in memory skip the stored-range check, so every sum meets its end.
    BlockTimer t = running(25);
    // The duration is big + big, which must stay at big instead of wrapping to -2. Subtracting the
    // lowest pausedTotalMs would also overflow in plain arithmetic.
    t.plannedMs = big;
    t.extendedMs = big;
    t.pausedTotalMs = small;
    const TimerConfig cfg{big, small, big};
    for (const Instant now : {small, Instant{0}, t0, big}) {
        const TimerView v = readTimer(t, now, cfg);
        EXPECT_EQ(v.durationMs, big);
        EXPECT_GE(v.elapsedMs, 0);
        EXPECT_GE(v.remainingMs, 0);
        EXPECT_GE(v.progress, 0.0);
        EXPECT_LE(v.progress, 1.0);
        ASSERT_TRUE(v.bellAt.has_value());
        // Adding the remaining time to now must not wrap either, which would put the bell in the
        // past.
        EXPECT_GE(*v.bellAt, now);
    }
    EXPECT_EQ(nextExtension(t, cfg), 0);
    // From the lowest to the highest instant is about twice what the type can hold, so the gap is
    // cut to big.
    EXPECT_EQ(awayGap(t, small, big, 0), big);
    // This sum fits, so it is exact: the lowest value plus the highest is -1.
    EXPECT_EQ(discountAway(t, big)->pausedTotalMs, -1);

    BlockTimer paused = *pauseTimer(running(25), small);
    // The pause length saturates on its own and is then added to a total that is already full.
    paused.pausedTotalMs = big;
    EXPECT_EQ(resumeTimer(paused, big)->pausedTotalMs, big);
    EXPECT_EQ(runTimerFor(running(25), big, 1e300)->plannedMs, big);
    // Since t0 is positive, big - t0 cannot overflow, so the expected value can be computed
    // directly.
    EXPECT_EQ(timerElapsedMinutes(running(25), big),
              roundHalfUp(static_cast<double>(big - t0) / static_cast<double>(msPerMinute)));

    BlockTimer extended = running(25);
    extended.extendedMs = big - 1;
    // Adding one to this count would overflow. The duration, 25 minutes plus big - 1, saturates at
    // big and equals the cap, so the extension is refused before the count could matter.
    extended.extensions = big;
    const auto more = extendTimer(extended, TimerConfig{0, big, big});
    // The duration is already at the cap, so there is no room left.
    EXPECT_FALSE(more.has_value());
}

} // namespace
} // namespace qm
