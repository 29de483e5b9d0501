/*
 * Exercises the store actions that edit today's plan and checks what they leave in memory, in the
 * database, in the event log and with listeners. A test seeds rows through the repositories, sets
 * the clock where the time matters, then calls start(), because the store sees such rows only when
 * it loads. After an action, layout() turns the blocks in memory into short strings, so one
 * assertion covers order, start times, lengths and statuses. The block list is shared by pointer,
 * so an equal pointer means it was not replaced.
 */
#include "state/store_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PlanEditingTest : public StoreTest {
protected:
    PlanEditingTest() {
        store->addListener([this] { ++notified; });
    }

    // Loads the store; only what the actions notify is counted.
    void start() {
        boot();
        notified = 0;
    }

    Habit habit(const std::string& name, std::int64_t minutes) {
        const auto h = addHabit(name, minutes);
        names[h.id] = name;
        // 0.01 minutes is 600 ms, enough to give two habits made in a row different creation
        // times.
        advanceMinutes(0.01); // habits list by creation
        return h;
    }
    Project project(const std::string& name) {
        const auto p = addProject(name);
        names[p.id] = name;
        return p;
    }
    static Block work(const std::string& id, Instant start, std::int64_t minutes,
                      const std::string& status = "planned",
                      std::optional<std::string> projectId = std::nullopt) {
        Block b = block(id, "work", start, minutes, status);
        b.projectId = std::move(projectId);
        return b;
    }
    static Block lunch(const std::string& id) {
        // Anchoring pins lunch to 12:30: a reflow leaves it there, and moveBlock() neither moves
        // it nor swaps another block with it.
        Block b = block(id, "break", at("12:30"), 45);
        b.label = "lunch";
        b.anchored = true;
        return b;
    }

    // "kind:what HH:MM minutes status" for each of today's blocks in order.
    std::vector<std::string> layout() const {
        std::vector<std::string> out;
        for (const auto& b : *state().blocks) {
            std::string what = b.kind;
            // The first match wins: habit, task, label, then project. A labelled work block prints
            // only its label, so a test about its project has to read projectId directly.
            if (b.habitId) {
                what += ":" + names.at(*b.habitId);
            } else if (b.taskId) {
                what += ":task";
            } else if (!b.label.empty()) {
                what += ":" + b.label;
            } else if (b.projectId) {
                what += ":" + names.at(*b.projectId);
            }
            out.push_back(what + " " + formatClock(b.plannedStart) + " " +
                          std::to_string(b.plannedMinutes) + " " + b.status);
        }
        return out;
    }
    std::vector<std::int64_t> sortOrders() const {
        std::vector<std::int64_t> out;
        for (const auto& b : *state().blocks) {
            out.push_back(b.sortOrder);
        }
        return out;
    }
    // Memory must always show what a restart would read back.
    void expectStoredAsInMemory() const {
        std::vector<Block> stored;
        // Without a plan the expected list stays empty, so blocks held in memory with no plan
        // behind them fail too.
        if (state().plan) {
            stored = repos->blocks.listByPlan(state().plan->id);
        }
        EXPECT_EQ(stored, *state().blocks);
    }
    // projectId stays unset, which leaves the choice of project to the store.
    static ApplicationStore::BlockRequest workRequest(double minutes = 40) {
        return {.kind = "work", .minutes = minutes};
    }

    // Maps ids to the names layout() prints. It looks them up with at(), which throws for an id
    // missing here, so create habits and projects through the helpers above.
    std::map<std::string, std::string> names;
    int notified = 0;
};

// New work after finished work gets a transition in between. Walk already has a log for today,
// which leaves stretch: 09:30 plus its 5 minutes puts the work at 09:35.
TEST_F(PlanEditingTest, WorkAfterWorkGetsAHabitOrABreakFirst) {
    const auto walk = habit("walk", 10);
    habit("stretch", 5);
    addPlan({work("w1", at("09:00"), 25, "done")});
    repos->habitLogs.set(walk.id, day, "tiny");
    setClock("09:30");
    start();

    store->addBlock(workRequest());
    EXPECT_THAT(layout(), ElementsAre("work 09:00 25 done", "habit:stretch 09:30 5 planned",
                                      "work 09:35 40 planned"));
    // Walk is done today and stretch is planned: only a break is left.
    store->addBlock(workRequest(25));
    EXPECT_THAT(layout(), ElementsAre("work 09:00 25 done", "habit:stretch 09:30 5 planned",
                                      "work 09:35 40 planned", "break:break 10:15 5 planned",
                                      "work 10:20 25 planned"));
    // A break or habit asked for directly is added as it is, even walk, whose log only keeps it
    // from being offered as a transition.
    store->addBlock({.kind = "break", .label = "break", .minutes = 5});
    store->addBlock({.kind = "habit", .habitId = walk.id, .minutes = 10});
    EXPECT_THAT(layout(), ElementsAre("work 09:00 25 done", "habit:stretch 09:30 5 planned",
                                      "work 09:35 40 planned", "break:break 10:15 5 planned",
                                      "work 10:20 25 planned", "break:break 10:45 5 planned",
                                      "habit:walk 10:50 10 planned"));
    EXPECT_THAT(sortOrders(), ElementsAre(0, 1, 2, 3, 4, 5, 6));
    // One notification for each of the four calls, though two of them also inserted a transition.
    EXPECT_EQ(notified, 4);
    EXPECT_THAT(events(), IsEmpty()) << "adding blocks is not logged";
    expectStoredAsInMemory();
}

// The list ends in skipped work, with a finished break before it. A transition would make five
// blocks, so the expected four show that skipped work does not count as work just done.
TEST_F(PlanEditingTest, ASkippedWorkBlockDoesNotAskForATransition) {
    addPlan({work("w1", at("09:00"), 25, "done"), block("b", "break", at("09:25"), 5, "done"),
             work("w2", at("09:30"), 25, "skipped")});
    setClock("10:00");
    start();
    store->addBlock(workRequest());
    EXPECT_EQ(layout().back(), "work 10:00 40 planned");
    EXPECT_EQ(layout().size(), 4u);
}

TEST_F(PlanEditingTest, NewWorkGoesToTheLeastServedFocusProject) {
    const auto a = project("A");
    const auto b = project("B");
    addPlan({work("1", at("08:00"), 25, "done", a.id), block("2", "break", at("08:25"), 5, "done"),
             work("3", at("08:30"), 25, "done", b.id), block("4", "break", at("08:55"), 5, "done"),
             work("5", at("09:00"), 25, "done", a.id),
             block("6", "break", at("09:25"), 5, "done")});
    repos->dayPlans.upsert(day, "medium", {a.id, b.id});
    setClock("09:30");
    start();

    // A has had two turns (blocks 1 and 5) and B one, so B gets the new block.
    store->addBlock(workRequest());
    EXPECT_EQ(layout().back(), "work:B 09:30 40 planned");

    ApplicationStore::BlockRequest openFocus = workRequest();
    // projectId is an optional inside an optional. emplace() fills the outer one with an empty
    // inner one, which means no project by choice; assigning nullopt would clear the outer one and
    // hand the choice back to the store.
    openFocus.projectId.emplace(std::nullopt);
    store->addBlock(openFocus);
    EXPECT_EQ(state().blocks->back().projectId, std::nullopt);
    store->addBlock({.kind = "work", .label = "tasks", .minutes = 25});
    EXPECT_EQ(state().blocks->back().projectId, std::nullopt) << "quick tasks have no project";

    // A block without a project still counts as a turn taken.
    EXPECT_EQ(store->nextWorkProject({a.id, b.id}, {a.id, b.id, std::nullopt}), a.id);
    EXPECT_EQ(store->nextWorkProject({"unknown", b.id}, {b.id}), "unknown")
        << "a project not loaded weighs 1";
}

TEST_F(PlanEditingTest, AddingOnADayWithoutAPlanCreatesOne) {
    setClock("10:07");
    start();
    // The first block brings a plan row with it and starts at the current minute, 10:07, without
    // rounding.
    store->addBlock({.kind = "break", .label = "break", .minutes = 5});
    ASSERT_NE(state().plan, nullptr);
    EXPECT_EQ(repos->dayPlans.getByDate(day)->id, state().plan->id);
    EXPECT_THAT(layout(), ElementsAre("break:break 10:07 5 planned"));
    ASSERT_THAT(eventTypes(), ElementsAre("plan_created"));
    EXPECT_EQ(events().front().payload, Json({{"planId", state().plan->id}, {"quick", true}}));
    expectStoredAsInMemory();
}

// The running block was due to end at 09:25, but it is already 09:40. The new block takes the
// later time, as 09:25 would put it in the past.
TEST_F(PlanEditingTest, ABlockAddedWhileOneRunsLateStartsNow) {
    Block running = work("run", at("09:00"), 25, "active");
    running.actualStart = at("09:00");
    addPlan({running});
    setClock("09:40");
    start();
    ASSERT_NE(state().active, nullptr);
    store->addBlock({.kind = "break", .label = "break", .minutes = 5});
    EXPECT_EQ(layout().back(), "break:break 09:40 5 planned");
}

TEST_F(PlanEditingTest, MovingSwapsFloatingNeighboursAndSkipsPinnedLunch) {
    addPlan({work("w0", at("09:00"), 25, "done"), work("a", at("09:30"), 25),
             block("b", "break", at("09:55"), 5), lunch("L"), work("c", at("13:15"), 40)});
    setClock("09:30");
    start();

    const auto before = state().blocks;
    // Four moves with nowhere to go: a has a finished block above it, c has nothing below, lunch
    // is pinned and the last id is unknown.
    store->moveBlock("a", -1);
    store->moveBlock("c", +1);
    store->moveBlock("L", +1);
    store->moveBlock("gone", +1);
    EXPECT_EQ(state().blocks, before);
    EXPECT_EQ(notified, 0);

    // Lunch comes next in the list, but b trades places with c, the next floating block. Now c
    // runs from 09:55 to 10:35, b follows, and lunch ends up last at its fixed time.
    store->moveBlock("b", +1);
    EXPECT_THAT(layout(),
                ElementsAre("work 09:00 25 done", "work 09:30 25 planned", "work 09:55 40 planned",
                            "break 10:35 5 planned", "break:lunch 12:30 45 planned"));
    EXPECT_EQ((*state().blocks)[2].id, "c");
    EXPECT_EQ(notified, 1);
    expectStoredAsInMemory();

    store->moveBlock("c", -1);
    EXPECT_EQ((*state().blocks)[1].id, "c");
    EXPECT_EQ((*state().blocks)[2].id, "a");
}

TEST_F(PlanEditingTest, SkippingAPlannedBlockRecordsNoMinutesAndPullsTheRestForward) {
    addPlan({work("w0", at("09:00"), 25, "done"), work("a", at("09:30"), 25),
             block("b", "break", at("09:55"), 5)});
    setClock("09:30");
    start();

    store->skipPlanned("w0");
    store->skipPlanned("unknown");
    EXPECT_THAT(events(), IsEmpty());
    EXPECT_EQ(notified, 0);

    store->skipPlanned("a");
    const auto skipped = storedBlock("a");
    EXPECT_EQ(skipped->status, "skipped");
    EXPECT_EQ(skipped->actualMinutes, 0);
    ASSERT_THAT(eventTypes(), ElementsAre("block_skipped"));
    EXPECT_EQ(events().front().payload, Json({{"blockId", "a"}, {"planned", true}}));
    // The skipped block keeps its 09:30 start but takes up no time, so the break moves from 09:55
    // to 09:30 and the two share a start.
    EXPECT_THAT(layout(), ElementsAre("work 09:00 25 done", "work 09:30 25 skipped",
                                      "break 09:30 5 planned"));
    EXPECT_THAT(sortOrders(), ElementsAre(0, 1, 2));
    EXPECT_EQ(notified, 1);
    expectStoredAsInMemory();
}

TEST_F(PlanEditingTest, RemovingABlockReflowsTheRestButNeverTouchesTheRunningOne) {
    Block running = work("run", at("09:00"), 25, "active");
    running.actualStart = at("09:00");
    addPlan({running, work("a", at("09:25"), 25), block("b", "break", at("09:50"), 5)});
    setClock("09:10");
    start();

    store->removeBlock("run");
    EXPECT_FALSE(storedBlock("run")->deletedAt.has_value());
    EXPECT_EQ(notified, 0);

    store->removeBlock("a");
    // Removal marks the row instead of erasing it, so storedBlock() still finds it.
    EXPECT_TRUE(storedBlock("a")->deletedAt.has_value());
    // The break moves up to 09:25, when the running block ends, not to the current 09:10.
    EXPECT_THAT(layout(), ElementsAre("work 09:00 25 active", "break 09:25 5 planned"));
    EXPECT_THAT(sortOrders(), ElementsAre(0, 1));
    EXPECT_EQ(notified, 1);
    EXPECT_THAT(events(), IsEmpty());
}

TEST_F(PlanEditingTest, SettingABlocksProjectNotifiesWithoutReplanning) {
    const auto a = project("A");
    // x ends at 09:25 and y starts at 11:00, so a reflow would pull y forward and show up below.
    addPlan({work("x", at("09:00"), 25), work("y", at("11:00"), 25)});
    start();
    store->setBlockProject("x", a.id);
    EXPECT_EQ(storedBlock("x")->projectId, a.id);
    EXPECT_EQ(memoryBlock("x")->projectId, a.id);
    EXPECT_EQ(memoryBlock("y")->plannedStart, at("11:00")) << "no reflow";
    EXPECT_EQ(notified, 1);
    store->setBlockProject("x", std::nullopt);
    EXPECT_EQ(storedBlock("x")->projectId, std::nullopt);
    EXPECT_THAT(events(), IsEmpty());
}

// Walk is ruled out by today's log, even with the result skipped, and stretch by its planned
// block. Breathe has only a skipped block, so it is free until the call excludes it by id.
TEST_F(PlanEditingTest, NextTransitionLeavesOutHabitsDonePlannedOrExcluded) {
    const auto walk = habit("walk", 10);
    const auto stretch = habit("stretch", 5);
    const auto breathe = habit("breathe", 2);
    Block planned = block("h1", "habit", at("10:00"), 5);
    planned.habitId = stretch.id;
    Block skipped = block("h2", "habit", at("09:00"), 2, "skipped");
    skipped.habitId = breathe.id;
    addPlan({skipped, planned});
    repos->habitLogs.set(walk.id, day, "skipped");
    start();

    EXPECT_EQ(store->nextTransition().habitId, breathe.id) << "a skipped block gives it back";
    const BlockDraft fallback = store->nextTransition({breathe.id});
    EXPECT_EQ(fallback.kind, "break");
    EXPECT_EQ(fallback.label, "break");
    EXPECT_EQ(fallback.plannedMinutes, 5);
    store->updateSettings({{"breakMinutes", 7}});
    EXPECT_EQ(store->nextTransition({breathe.id}).plannedMinutes, 7);
}

TEST_F(PlanEditingTest, DoingAQuickTaskNextMovesTheQuickTasksBlockToTheFront) {
    habit("walk", 10);
    Block quick = work("q", at("11:00"), 25);
    quick.label = "tasks";
    addPlan({work("w0", at("09:00"), 25, "done"), work("a", at("09:30"), 25), lunch("L"), quick});
    const auto task = repos->tasks.create({.title = "Reply to Sam", .urgency = "soon"});
    setClock("09:30");
    start();

    // The task goes from soon to today, and the existing block q moves ahead of a. From 09:30,
    // walk takes 10 minutes, q 25 and the break 5, so a starts at 10:10.
    store->doTaskNext(task.id);
    EXPECT_EQ(repos->tasks.listAll().front().urgency, "today");
    EXPECT_EQ(state().tasks->front().urgency, "today");
    // Work follows the finished work block, and work follows quick tasks:
    // a transition before each, the habit only once.
    EXPECT_THAT(layout(), ElementsAre("work 09:00 25 done", "habit:walk 09:30 10 planned",
                                      "work:tasks 09:40 25 planned", "break:break 10:05 5 planned",
                                      "work 10:10 25 planned", "break:lunch 12:30 45 planned"));
    EXPECT_EQ((*state().blocks)[2].id, "q") << "no second quick-tasks block";
    // Task and blocks change under one notification, so no listener is told of the new urgency
    // while the old layout still stands.
    EXPECT_EQ(notified, 1);
    EXPECT_THAT(events(), IsEmpty());
    expectStoredAsInMemory();
}

TEST_F(PlanEditingTest, DoingABlockTaskNextGivesItItsOwnBlock) {
    addPlan({work("w0", at("09:00"), 25, "done")});
    repos->dayPlans.upsert(day, "high", {});
    // Size block keeps the task out of the quick-tasks block. Its own block is 50 minutes long on
    // this high-energy plan, and with no habits the transition is a break.
    const auto task =
        repos->tasks.create({.title = "Write report", .urgency = "today", .size = "block"});
    setClock("09:30");
    start();

    store->doTaskNext(task.id);
    EXPECT_THAT(layout(), ElementsAre("work 09:00 25 done", "break:break 09:30 5 planned",
                                      "work:task 09:35 50 planned"));
    EXPECT_EQ(state().blocks->back().taskId, task.id);
    // The task was created at 09:00, before the clock moved to 09:30, so an unchanged updatedAt
    // shows that its row was not written again.
    EXPECT_EQ(repos->tasks.listAll().front().updatedAt, at("09:00")) << "already due today";
    expectStoredAsInMemory();

    // Asked again, the task's block is found rather than added twice.
    store->doTaskNext(task.id);
    const auto& blocks = *state().blocks;
    EXPECT_EQ(std::count_if(blocks.begin(), blocks.end(),
                            [&](const Block& b) { return b.taskId == task.id; }),
              1);
}

TEST_F(PlanEditingTest, DoingATaskNextOnAnEmptyDayPlansIt) {
    // Without a size the task goes into a quick-tasks block. Nothing comes before it, so it starts
    // at once with no transition.
    const auto task = repos->tasks.create({.title = "Reply to Sam"});
    setClock("14:02");
    start();
    store->doTaskNext(task.id);
    EXPECT_THAT(layout(), ElementsAre("work:tasks 14:02 25 planned"));
    EXPECT_THAT(eventTypes(), ElementsAre("plan_created"));

    const auto before = state().blocks;
    store->doTaskNext("not-loaded");
    EXPECT_EQ(state().blocks, before);
    EXPECT_EQ(notified, 1);
}

// A failing write stops the action: memory keeps what it showed and the
// listeners hear nothing.
TEST_F(PlanEditingTest, AFailingWriteStopsTheEdit) {
    addPlan({work("w0", at("09:00"), 25, "done"), work("a", at("09:30"), 25),
             block("b", "break", at("09:55"), 5)});
    const auto task = repos->tasks.create({.title = "Reply", .urgency = "soon"});
    setClock("09:30");
    start();

    struct Case {
        std::string name;
        // Counts writes from 1 once the fault is set. With 2, the first write goes through before
        // the second fails, which catches an action that updates memory between the two.
        int failingWrite;
        std::function<void()> action;
    };
    const std::vector<Case> cases = {
        {"addBlock", 1, [&] { store->addBlock(workRequest()); }},
        {"moveBlock", 2, [&] { store->moveBlock("a", +1); }},
        {"removeBlock", 1, [&] { store->removeBlock("a"); }},
        {"skipPlanned event", 2, [&] { store->skipPlanned("a"); }},
        {"setBlockProject", 1, [&] { store->setBlockProject("a", std::nullopt); }},
        {"doTaskNext", 1, [&] { store->doTaskNext(task.id); }},
    };
    for (const auto& c : cases) {
        // These copy the shared pointers, so the checks below ask whether the very same lists are
        // still in place.
        const auto blocks = state().blocks;
        const auto tasks = state().tasks;
        conn->failOnWrite(c.failingWrite);
        EXPECT_THROW(c.action(), StorageError) << c.name;
        conn->healed();
        EXPECT_EQ(state().blocks, blocks) << c.name;
        EXPECT_EQ(state().tasks, tasks) << c.name;
        // The count is not reset between cases, so a notification from one also fails those after
        // it.
        EXPECT_EQ(notified, 0) << c.name;
    }
    EXPECT_THAT(events(), IsEmpty());
}

} // namespace
} // namespace qm::test
