/*
 * Exercises how the store runs a session: planning it, starting, pausing, extending and finishing
 * blocks, and dealing with time away. The tests move the clock themselves, so timer phases, worked
 * minutes and reflowed starts come out as exact numbers. A typical path is addPlan(), boot(),
 * startBlock(), advanceMinutes() and finishActive(); then state(), the stored row, the event
 * payloads and the calls recorded by ports are compared. Where a test changes rows with SQL, it
 * has to call reload() before the store can act on them.
 */
#include "planning/block_order.h"
#include "state/store_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

class SessionActionsTest : public StoreTest {
protected:
    void SetUp() override {
        // Attached before boot() and not reset, so the count includes the notification from
        // loading.
        store->addListener([this] { ++notified; });
    }

    // Today: work w1 (40), habit h1 (5), work w2 (40), all planned from 09:00.
    void planThreeBlocks() {
        // The blocks run back to back, 85 minutes from 09:00 to 10:25. Tests below depend on these
        // numbers, for example on h1 moving by as many minutes as w1 gains or loses.
        addPlan({block("w1", "work", at("09:00"), 40), block("h1", "habit", at("09:40"), 5),
                 block("w2", "work", at("09:45"), 40)});
        boot();
    }

    std::vector<std::string> blockIds() const {
        std::vector<std::string> ids;
        for (const auto& b : *state().blocks) {
            ids.push_back(b.id);
        }
        return ids;
    }

    int notified = 0;
};

TEST_F(SessionActionsTest, StartSessionOnAnEmptyDayPlansAndRunsTheFirstBlock) {
    const auto a = addProject("A");
    const auto b = addProject("B");
    // Written straight to the repository, so it has to come before boot(), which loads the
    // settings.
    repos->settings.set("lunchEnabled", false);
    boot();
    store->openSessionPrompt();

    // With no plan for today, the store makes one from defaults: medium energy and both projects
    // as focus. A comes first in that list, so it gets the first block.
    store->startSession(90, false);

    EXPECT_FALSE(state().sessionPromptOpen);
    ASSERT_NE(state().plan, nullptr);
    EXPECT_EQ(state().plan->energyLevel, "medium");
    EXPECT_THAT(state().plan->focusProjectIds, ElementsAre(a.id, b.id));
    EXPECT_EQ(state().plan->sessionStartedAt, clock);
    EXPECT_EQ(state().plan->sessionMinutes, 90);
    // Compares the whole plan with its row, so a session start or length kept only in memory would
    // fail here.
    EXPECT_EQ(*state().plan, *repos->dayPlans.getByDate(day));
    EXPECT_THAT(eventTypes(), ElementsAre("plan_created", "session_planned", "block_started"));
    ASSERT_NE(state().active, nullptr);
    EXPECT_EQ(state().active->block.id, state().blocks->front().id);
    EXPECT_EQ(state().active->block.projectId, a.id);
    EXPECT_EQ(storedBlock(state().active->block.id)->status, "active");
    // The length asked for becomes the prompt's proposal.
    EXPECT_EQ(state().settings->sessionMinutes, 90);
}

TEST_F(SessionActionsTest, SavePlanKeepsStartedBlocksAndNumbersTheNewOnesAfterThem) {
    addPlan({block("d1", "work", at("08:00"), 25, "done"),
             block("d2", "break", at("08:25"), 5, "done"), block("p1", "work", at("09:00"), 40),
             block("p2", "habit", at("09:40"), 5), block("p3", "work", at("09:45"), 40)});
    boot();
    const std::vector<BlockDraft> drafts = {workDraft(std::nullopt, clock, 40),
                                            breakDraft("break", clock + 40 * msPerMinute, 5)};

    // Only blocks that have not started are replaced. p1 to p3 are marked deleted, while d1 and d2
    // keep places 0 and 1, so the drafts are numbered from 2.
    store->savePlan("high", {}, drafts, 45);

    for (const char* id : {"p1", "p2", "p3"}) {
        EXPECT_TRUE(storedBlock(id)->deletedAt.has_value()) << id;
    }
    ASSERT_EQ(state().blocks->size(), 4u);
    EXPECT_EQ((*state().blocks)[0].id, "d1");
    EXPECT_EQ((*state().blocks)[1].id, "d2");
    EXPECT_EQ((*state().blocks)[2].sortOrder, 2);
    EXPECT_EQ((*state().blocks)[3].sortOrder, 3);
    EXPECT_EQ((*state().blocks)[2].plannedStart, at("09:00"));
    EXPECT_EQ(state().plan->energyLevel, "high");
    const auto log = events();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].type, "plan_updated");
    // The blocks value counts the two drafts, not the four blocks the day now holds.
    EXPECT_EQ(log[0].payload,
              Json({{"planId", state().plan->id}, {"energy", "high"}, {"blocks", 2}}));
    EXPECT_EQ(log[1].payload, Json({{"planId", state().plan->id}, {"minutes", 45}, {"blocks", 2}}));
    EXPECT_EQ(notified, 2); // init, then the plan with its session length once
}

TEST_F(SessionActionsTest, SavePlanMovesTheNewBlocksBehindTheRunningOne) {
    planThreeBlocks();
    store->startBlock("w1");
    advanceMinutes(10);
    // The draft starts at the current time, 09:10, while w1 still runs until 09:40. The new block
    // is therefore shifted by 30 minutes, in the row as well as in memory.
    store->savePlan("medium", {}, {workDraft(std::nullopt, clock, 40)}, 120);
    // h1 and w2 were replaced by the save, so the one planned block left is the new one. The
    // pointer reaches into the current list and must be used before another action replaces that
    // list.
    const Block* added = nullptr;
    for (const auto& b : *state().blocks) {
        if (b.status == "planned") {
            added = &b;
        }
    }
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->plannedStart, at("09:40")); // the running block ends at 09:40
    EXPECT_EQ(storedBlock(added->id)->plannedStart, at("09:40"));
}

TEST_F(SessionActionsTest, AStarterBlockStoresItsShortLengthAndSkipsWrapUp) {
    planThreeBlocks();
    // The starter length overwrites the planned 40 minutes, so whatever follows is laid out from
    // 5.
    store->startBlock("w1", 5.0);

    EXPECT_EQ(storedBlock("w1")->plannedMinutes, 5);
    EXPECT_EQ(memoryBlock("w1")->plannedMinutes, 5);
    EXPECT_EQ(state().active->timer.isShort, true);
    // Reads the column as raw text, so this checks what a restart would parse rather than the
    // timer held in memory.
    const auto stored = timerFromJsonText(std::get<std::string>(
        conn->select("SELECT timer FROM blocks WHERE id = 'w1'").front().at("timer")));
    EXPECT_EQ(stored, state().active->timer);
    // Samples every 15 seconds from 0:00 to 4:45. The timer stays in focus and goes straight to
    // the bell at 5:00, with no wrap-up phase in between.
    for (int second = 0; second < 5 * 60; second += 15) {
        const auto view = currentTimerView(state(), clock + second * msPerSecond);
        EXPECT_EQ(view.phase, TimerPhase::focus) << second;
    }
    EXPECT_EQ(currentTimerView(state(), clock + 5 * msPerMinute).phase, TimerPhase::bell);
    // Missing ids are written as JSON null rather than left out, so a reader finds the keys either
    // way. The block starts at its planned 09:00, hence a lateness of 0.
    EXPECT_EQ(events().back().payload, Json({{"blockId", "w1"},
                                             {"kind", "work"},
                                             {"projectId", nullptr},
                                             {"habitId", nullptr},
                                             {"lateByMs", 0},
                                             {"starter", true},
                                             {"minutes", 5}}));
    // The rest of the day follows the shortened block.
    EXPECT_EQ(memoryBlock("h1")->plannedStart, at("09:05"));
    EXPECT_EQ(storedBlock("h1")->plannedStart, at("09:05"));
}

TEST_F(SessionActionsTest, StartBlockShowsTheMiniTimerOnlyWhenAsked) {
    planThreeBlocks();
    store->startBlock();
    EXPECT_TRUE(ports->calls.empty());
    store->updateSettings({{"openMiniTimerOnStart", true}});
    // Without an id, the next planned block is started; here that also closes w1, which is still
    // running. The changed setting applies without a reload.
    store->startBlock();
    EXPECT_THAT(ports->calls, ElementsAre("showMiniTimer"));
}

TEST_F(SessionActionsTest, StartBlockFinishesTheRunningOneByItsPhase) {
    struct Case {
        double minutesRun;
        const char* recorded;
    };
    // w1 is planned for 40 minutes. At 20 its bell has not rung, so it counts as skipped; at 41 it
    // has, so it counts as done.
    for (const Case c : {Case{20, "skipped"}, Case{41, "done"}}) {
        SCOPED_TRACE(c.recorded);
        // Each case needs a fresh database, because planThreeBlocks() inserts the same block ids
        // again.
        openDatabase(":memory:");
        planThreeBlocks();
        store->startBlock("w1");
        advanceMinutes(c.minutesRun);
        store->startBlock("w2");
        EXPECT_EQ(storedBlock("w1")->status, c.recorded);
        EXPECT_EQ(storedBlock("w1")->actualMinutes, static_cast<std::int64_t>(c.minutesRun));
        EXPECT_EQ(state().active->block.id, "w2");
        EXPECT_EQ(memoryBlock("w1")->status, c.recorded);
        // Going straight on to another block leaves no finished block to report, unlike
        // finishActive().
        EXPECT_EQ(state().lastFinished, nullptr);
    }
}

TEST_F(SessionActionsTest, StartBlockRequestsThatCannotBeMetChangeNothing) {
    planThreeBlocks();
    store->startBlock("w1");
    const auto active = state().active;
    // The write count catches a request that saves something without any visible change in state.
    const auto writes = conn->writes();

    store->startBlock("no-such-block");
    store->startBlock("w1"); // already running, not planned
    EXPECT_EQ(state().active, active);
    EXPECT_EQ(conn->writes(), writes);

    // Puts the bad length into the row itself. This statement is a write too, which accounts for
    // the plus one at the end.
    conn->execute("UPDATE blocks SET planned_minutes = 0 WHERE id = 'w2'");
    store->reload();
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the message and rethrows, so the outer macro still sees
                // the exception type.
                store->startBlock("w2");
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "plannedMinutes must be positive");
                throw;
            }
        },
        std::invalid_argument);
    // The length is checked before the running block is closed. In the other order, w1 would be
    // finished and nothing would run in its place.
    EXPECT_EQ(storedBlock("w1")->status, "active");
    EXPECT_EQ(conn->writes(), writes + 1);
}

TEST_F(SessionActionsTest, NoPlannedBlockLeftMeansNothingStarts) {
    addPlan({block("d1", "work", at("08:00"), 25, "done")});
    boot();
    // Unlike startSession(), this call does not plan new blocks when none are left.
    store->startBlock();
    EXPECT_EQ(state().active, nullptr);
    EXPECT_TRUE(events().empty());
}

TEST_F(SessionActionsTest, QuickStartRunsTheNextBlockOnlyInALiveSession) {
    planThreeBlocks();
    conn->execute("UPDATE day_plans SET session_started_at = ?", {at("08:45")});
    store->reload();

    setClock("09:20"); // 35 minutes after the session started: no longer live
    store->quickStart();
    EXPECT_EQ(state().active, nullptr);
    EXPECT_TRUE(state().sessionPromptOpen);
    EXPECT_THAT(ports->calls, ElementsAre("showMainWindow"));

    store->closeSessionPrompt();
    // 25 minutes after the session started, with nothing run yet, it still counts as live; 35
    // minutes was too long. The prompt is closed first, so the check below shows that quickStart()
    // did not open it again.
    setClock("09:10");
    store->quickStart();
    ASSERT_NE(state().active, nullptr);
    EXPECT_EQ(state().active->block.id, "w1");
    EXPECT_FALSE(state().sessionPromptOpen);

    // With a block running, quick start leaves it alone.
    const auto active = state().active;
    store->quickStart(5.0);
    EXPECT_EQ(state().active, active);
}

TEST_F(SessionActionsTest, TogglePausePausesResumesAndOtherwiseQuickStarts) {
    planThreeBlocks();
    store->togglePause(); // nothing runs and no session: the prompt opens
    EXPECT_TRUE(state().sessionPromptOpen);

    store->startBlock("w1");
    advanceMinutes(10);
    store->togglePause();
    EXPECT_EQ(state().active->timer.status, "paused");
    advanceMinutes(3);
    store->togglePause();
    EXPECT_EQ(state().active->timer.status, "running");
    // The pause lasted from 09:10 to 09:13 and is added to the total. The same three minutes move
    // h1 from 09:40 to 09:43.
    EXPECT_EQ(state().active->timer.pausedTotalMs, 3 * msPerMinute);
    EXPECT_THAT(eventTypes(), ElementsAre("block_started", "block_paused", "block_resumed"));
    EXPECT_EQ(events()[1].payload, Json({{"blockId", "w1"}}));
    EXPECT_EQ(events()[2].payload, Json({{"blockId", "w1"}}));
    // Pausing pushed the rest of the day back.
    EXPECT_EQ(memoryBlock("h1")->plannedStart, at("09:43"));
}

TEST_F(SessionActionsTest, RunActiveForResumesAStarterForMoreMinutes) {
    planThreeBlocks();
    store->runActiveFor(5); // nothing runs: nothing happens
    EXPECT_TRUE(events().empty());

    store->startBlock("w1", 5.0);
    advanceMinutes(5);
    store->togglePause();
    // Zero minutes is refused with an exception and leaves the paused timer usable for the next
    // call.
    EXPECT_THROW(store->runActiveFor(0), std::invalid_argument);

    // The starter has used up its five minutes. The new five count from now, so the remaining time
    // is five full minutes rather than the nothing that was left.
    store->runActiveFor(5);
    EXPECT_EQ(state().active->timer.status, "running");
    EXPECT_EQ(currentTimerView(state(), clock).remainingMs, 5 * msPerMinute);
    EXPECT_EQ(events().back().type, "block_resumed");
    // The event type is the same as for a plain resume, but togglePause() logs only the block id,
    // while this adds the starter flag and the minutes.
    EXPECT_EQ(events().back().payload,
              Json({{"blockId", "w1"}, {"starter", true}, {"minutes", 5}}));
}

TEST_F(SessionActionsTest, ExtendingStopsAtTheCapAndLogsNothingThen) {
    const auto project = addProject("A");
    addPlan({[&] {
        auto b = block("w1", "work", at("09:00"), 40);
        b.projectId = project.id;
        return b;
    }()});
    boot();
    // With no block running there is nothing to extend, so the answer is false without an error.
    EXPECT_FALSE(store->extend());
    store->startBlock("w1");

    std::vector<Json> granted;
    // The loop ends only when extend() refuses, so it relies on the cap. The call returns just yes
    // or no, so the minutes granted are read from the event.
    while (store->extend()) {
        granted.push_back(events().back().payload.at("minutes"));
    }
    // 40 planned, cap 90: three full extensions of 15, then the 5 left.
    EXPECT_THAT(granted, ElementsAre(15, 15, 15, 5));
    EXPECT_EQ(currentTimerView(state(), clock).durationMs, 90 * msPerMinute);
    const auto count = events().size();
    EXPECT_FALSE(store->extend());
    EXPECT_EQ(events().size(), count);
    EXPECT_EQ(events().back().payload,
              Json({{"blockId", "w1"}, {"minutes", 5}, {"projectId", project.id}}));
}

TEST_F(SessionActionsTest, FinishingRecordsWorkedMinutesWithoutPausesAndCelebrates) {
    const auto project = addProject("Thesis");
    addPlan({[&] {
                 auto b = block("w1", "work", at("09:00"), 50);
                 b.projectId = project.id;
                 return b;
             }(),
             block("w2", "work", at("09:50"), 40)});
    boot();
    // Puts the plan in a session from 09:00, so that the two blocks finished below add up to a
    // session total.
    conn->execute("UPDATE day_plans SET session_started_at = ?", {at("09:00")});
    store->reload();
    store->startBlock("w1");
    advanceMinutes(20);
    store->togglePause();
    advanceMinutes(3);
    store->togglePause();
    advanceMinutes(22);
    // Starting, pausing and resuming come before this, so the count is taken here to isolate the
    // single notification from finishing.
    const int before = notified;

    // 20 minutes before the pause and 22 after it make 42, though 45 passed on the clock. Stopping
    // short of the planned 50 still gives done, because the caller asked for completed.
    store->finishActive("completed");

    const Block stored = *storedBlock("w1");
    EXPECT_EQ(stored.status, "done");
    EXPECT_EQ(stored.actualEnd, clock);
    EXPECT_EQ(stored.actualMinutes, 42);
    // The timer is cleared from the row, so a finished block leaves nothing to resume.
    EXPECT_FALSE(repos->blocks.getTimer("w1").has_value());
    EXPECT_EQ(events().back().type, "block_completed");
    EXPECT_EQ(events().back().payload, Json({{"blockId", "w1"},
                                             {"kind", "work"},
                                             {"projectId", project.id},
                                             {"habitId", nullptr},
                                             {"minutes", 42}}));
    EXPECT_EQ(state().active, nullptr);
    EXPECT_EQ(*state().lastFinished,
              (LastFinished{"w1", "work", project.id, std::nullopt, 42, "done"}));
    ASSERT_NE(state().moment, nullptr);
    EXPECT_EQ(state().moment->text, "blockDone");
    EXPECT_EQ(state().moment->pose, "celebrate");
    EXPECT_EQ(state().moment->params, Json({{"minutes", 42}, {"project", "Thesis"}}));
    EXPECT_EQ(state().moment->confetti, true);
    EXPECT_THAT(ports->sounds, ElementsAre(std::pair<std::string, double>{"success", 0.5}));
    EXPECT_EQ(memoryBlock("w1")->status, "done");
    EXPECT_EQ(notified, before + 1);

    // The last planned block of the session: the session line replaces the block line.
    store->startBlock("w2");
    EXPECT_EQ(state().lastFinished, nullptr);
    advanceMinutes(40);
    store->finishActive("completed");
    EXPECT_EQ(state().moment->text, "sessionDone");
    // The total is 42 minutes from w1 plus 40 from w2.
    EXPECT_EQ(state().moment->params, Json({{"minutes", 82}}));
    EXPECT_EQ(state().moment->confetti, true);
}

TEST_F(SessionActionsTest, SkippingRecordsTheMinutesItRanWithoutACelebration) {
    planThreeBlocks();
    store->startBlock("w1");
    advanceMinutes(12);
    store->finishActive("skipped");
    EXPECT_EQ(storedBlock("w1")->status, "skipped");
    EXPECT_EQ(storedBlock("w1")->actualMinutes, 12);
    EXPECT_EQ(events().back().type, "block_skipped");
    EXPECT_EQ(events().back().payload.at("minutes"), 12);
    // A skip leaves out the moment and the sound but still fills lastFinished.
    EXPECT_EQ(state().moment, nullptr);
    EXPECT_TRUE(ports->sounds.empty());
    EXPECT_EQ(state().lastFinished->status, "skipped");
}

TEST_F(SessionActionsTest, FinishingAHabitBlockLogsTheHabitInsteadOfBlockDone) {
    const auto habit = addHabit("Stretch");
    addPlan({[&] {
                 auto b = block("h1", "habit", at("09:00"), 5);
                 b.habitId = habit.id;
                 return b;
             }(),
             block("w1", "work", at("09:05"), 40)});
    boot();
    store->startBlock("h1");
    advanceMinutes(5);
    // The second argument is the breadcrumb, empty here, and the third is the habit result. The
    // block is closed first and the habit logged after it, and the habit's moment takes the place
    // of blockDone.
    store->finishActive("completed", std::nullopt, "tiny");

    ASSERT_EQ(state().habitLogs->size(), 1u);
    EXPECT_EQ(state().habitLogs->front().result, "tiny");
    EXPECT_THAT(eventTypes(), ElementsAre("block_started", "block_completed", "habit_done_tiny"));
    EXPECT_EQ(state().moment->text, "tiny");
}

TEST_F(SessionActionsTest, ABreadcrumbIsSavedForTheBlocksProject) {
    const auto project = addProject("Thesis");
    addPlan({[&] {
        auto b = block("w1", "work", at("09:00"), 40);
        b.projectId = project.id;
        return b;
    }()});
    boot();
    store->startBlock("w1");
    advanceMinutes(40);
    // The spaces around the text are trimmed before it becomes the project's next step, in the row
    // and in memory.
    store->finishActive("completed", "  write the intro  ");
    EXPECT_EQ(repos->projects.get(project.id)->nextStep, "write the intro");
    EXPECT_EQ(state().projects->front().nextStep, "write the intro");
    EXPECT_THAT(eventTypes(), ElementsAre("block_started", "block_completed", "breadcrumb_saved"));
}

TEST_F(SessionActionsTest, ContinueSessionRestartsTheSessionWithWhatIsLeft) {
    store->continueSession(); // no plan: nothing
    EXPECT_TRUE(events().empty());

    planThreeBlocks();
    setClock("10:30");
    // The session length is the sum of the planned blocks, 40 + 5 + 40 = 85. It is taken before
    // the flag shortens w1 to a 5-minute starter; afterwards the sum would be 50.
    store->continueSession(true);

    EXPECT_EQ(state().plan->sessionStartedAt, at("10:30"));
    EXPECT_EQ(state().plan->sessionMinutes, 85);
    EXPECT_EQ(repos->dayPlans.get(state().plan->id)->sessionMinutes, 85);
    EXPECT_EQ(events()[0].type, "session_continued");
    EXPECT_EQ(events()[0].payload, Json({{"planId", state().plan->id}, {"minutes", 85}}));
    ASSERT_NE(state().active, nullptr);
    EXPECT_EQ(state().active->block.id, "w1");
    EXPECT_EQ(state().active->block.plannedMinutes, 5);
    // Reflowed to now before it started.
    EXPECT_EQ(events()[1].payload.at("lateByMs"), 0);
}

TEST_F(SessionActionsTest, AwayTimeIsCountedOrTurnedIntoAPause) {
    struct Case {
        bool count;
        std::int64_t elapsedMinutes;
    };
    for (const Case c : {Case{true, 30}, Case{false, 5}}) {
        SCOPED_TRACE(c.count);
        openDatabase(":memory:");
        planThreeBlocks();
        store->startBlock("w1");
        const auto bellBefore = currentTimerView(state(), clock).bellAt;
        advanceMinutes(30);
        // This only records the gap. The timer is left alone until resolveAway() decides, which
        // also sets the gap back to 0.
        store->setAwayGap(25 * msPerMinute);
        EXPECT_EQ(state().awayGapMs, 25 * msPerMinute);
        const auto timerBefore = state().active->timer;

        // Of the 30 minutes passed, 25 were away. Counted, they leave 30 elapsed and the bell
        // where it was; otherwise they become a pause, which leaves 5 elapsed and moves the bell
        // 25 minutes later.
        store->resolveAway(c.count);

        EXPECT_EQ(state().awayGapMs, 0);
        const auto view = currentTimerView(state(), clock);
        EXPECT_EQ(view.elapsedMs, c.elapsedMinutes * msPerMinute);
        if (c.count) {
            EXPECT_EQ(state().active->timer, timerBefore);
            EXPECT_EQ(view.bellAt, bellBefore);
        } else {
            EXPECT_EQ(*view.bellAt, *bellBefore + 25 * msPerMinute);
            // The changed timer is saved as well; with the old one in the row, a restart would
            // count the 25 minutes again.
            EXPECT_EQ(
                timerFromJsonText(std::get<std::string>(
                    conn->select("SELECT timer FROM blocks WHERE id = 'w1'").front().at("timer"))),
                state().active->timer);
        }
    }
}

TEST_F(SessionActionsTest, DraftSessionPutsUrgentTasksFirstAndLeavesDoneHabitsOut) {
    const auto project = addProject("A", 1);
    const auto kept = addHabit("Stretch");
    const auto fresh = addHabit("Water");
    repos->habitLogs.set(kept.id, day, "full");
    repos->tasks.create({.title = "Pay rent", .urgency = "today"});
    repos->settings.set("lunchEnabled", false);
    boot();

    // The unknown project id is passed over without an error. Stretch is asked for too, but its
    // log for today keeps it out.
    const auto drafts = store->draftSession(120, "low", {project.id, "gone"}, {kept.id, fresh.id});

    ASSERT_FALSE(drafts.empty());
    EXPECT_EQ(drafts.front().label, "tasks");
    EXPECT_EQ(drafts.front().plannedStart, clock);
    bool keptPlanned = false;
    bool freshPlanned = false;
    for (const auto& d : drafts) {
        keptPlanned = keptPlanned || d.habitId == kept.id;
        freshPlanned = freshPlanned || d.habitId == fresh.id;
    }
    EXPECT_FALSE(keptPlanned);
    // Finding Water shows that the draft does plan habits, so the absence of Stretch is not just a
    // draft without any.
    EXPECT_TRUE(freshPlanned);
}

TEST_F(SessionActionsTest, TheNextSessionStartsWhenTheRunningBlockEnds) {
    planThreeBlocks();
    EXPECT_EQ(store->sessionStart(), clock);
    store->startBlock("w1");
    advanceMinutes(15);
    // w1 started at 09:00 for 40 minutes, so a new session can begin at 09:40, not at the current
    // 09:15.
    EXPECT_EQ(store->sessionStart(), at("09:40"));
}

TEST_F(SessionActionsTest, ChangedFieldsAreReplacedAndTheRestKeepTheirIdentity) {
    planThreeBlocks();
    // Copies the pointers, not the lists behind them, so the comparisons below test identity.
    // Changing a list in place would pass unnoticed by anyone comparing pointers and would alter
    // this copy too.
    const StoreState before = state();
    store->startBlock("w1");
    EXPECT_NE(state().blocks, before.blocks);
    EXPECT_NE(state().active, before.active);
    EXPECT_EQ(state().projects, before.projects);
    EXPECT_EQ(state().habits, before.habits);
    EXPECT_EQ(state().tasks, before.tasks);
    EXPECT_EQ(state().settings, before.settings);
    EXPECT_EQ(state().plan, before.plan);
    // Whoever still holds the old list sees it as it was.
    EXPECT_EQ(before.blocks->front().status, "planned");
}

TEST_F(SessionActionsTest, LastFinishedIsClearedOnRequest) {
    planThreeBlocks();
    store->startBlock("w1");
    // Even a block that ran for no time at all is reported here, and the report stays until it is
    // cleared or another block starts.
    store->finishActive("skipped");
    ASSERT_NE(state().lastFinished, nullptr);
    store->clearLastFinished();
    EXPECT_EQ(state().lastFinished, nullptr);
}

} // namespace
} // namespace qm::test
