// A write that fails part-way through an action stops it there; memory may
// keep its old values but never shows anything the database does not hold.

#include "state/store_fixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

// updatedAt is stamped by each write and says nothing about what was stored.
template <typename T> T unstamped(T record) {
    record.updatedAt = 0;
    return record;
}

// Replays an action on a fresh database, failing its first write in round one, its second in round
// two and so on. After each failure the store's memory is checked against the state before the
// action and a history of what the database held meanwhile.
class StoreFailureTest : public StoreTest {
protected:
    // setUp runs before the fault is armed, so its writes are not counted. The action has to let
    // StorageError escape, since the loop recognises a failed round by catching it.
    struct Scenario {
        const char* name;
        std::function<void(StoreFailureTest&)> setUp;
        std::function<void(ApplicationStore&)> action;
    };

    static void dayWithProjectsAndHabits(StoreFailureTest& t) {
        t.repos->settings.set("lunchEnabled", false);
        const auto project = t.addProject("Thesis");
        const auto habit = t.addHabit("Stretch");
        // The three blocks lie back to back: w1 from 09:00 to 09:40, h1 to 09:45 and w2 to 10:25.
        Block w1 = block("w1", "work", at("09:00"), 40);
        w1.projectId = project.id;
        Block h1 = block("h1", "habit", at("09:40"), 5);
        h1.habitId = habit.id;
        t.addPlan({w1, h1, block("w2", "work", at("09:45"), 40)});
        t.boot();
    }

    static void emptyDay(StoreFailureTest& t) {
        t.addProject("Thesis");
        t.addHabit("Stretch");
        t.boot();
    }

    static void awayWhileRunning(StoreFailureTest& t) {
        blockRunning(t, "w1", 30);
        // The 20 minute gap fits inside the 30 minutes the block has been running.
        t.store->setAwayGap(20 * msPerMinute);
    }

    static void blockRunning(StoreFailureTest& t, const char* id, double minutesRun) {
        // This also boots the store, which has to come before startBlock. The clock moves only
        // after the start, so the block has minutesRun behind it when the action begins.
        dayWithProjectsAndHabits(t);
        t.store->startBlock(id);
        t.advanceMinutes(minutesRun);
    }

    // Every version of the day's records the database held during the action.
    struct History {
        std::vector<DayPlan> plans;
        std::vector<Block> blocks;
        std::vector<std::pair<std::string, std::optional<Json>>> timers;
        std::vector<Project> projects;
    };

    // Adds the present rows to the history without removing older ones, so a value that was stored
    // only briefly during the action still counts as stored.
    void record(History& h) const {
        for (const auto& plan : repos->dayPlans.list()) {
            h.plans.push_back(unstamped(plan));
            for (const auto& b : repos->blocks.listByPlan(plan.id)) {
                h.blocks.push_back(unstamped(b));
                // The timer is read separately from the block, so it is kept with the block's id
                // to show whose it was.
                h.timers.emplace_back(b.id, repos->blocks.getTimer(b.id));
            }
        }
        for (const auto& p : repos->projects.list(true)) {
            h.projects.push_back(unstamped(p));
        }
    }

    // The versions were stripped of updatedAt when recorded, so the value has to be stripped as
    // well or a differing stamp would hide a match.
    template <typename T> static bool seen(const std::vector<T>& versions, const T& value) {
        return std::find(versions.begin(), versions.end(), unstamped(value)) != versions.end();
    }

    // Memory after the failure shows only what it showed before or what was stored.
    void expectNothingUnstored(const StoreState& before, const History& h) {
        const StoreState& after = state();
        // This compares pointers: the same object means the plan was not replaced. A new object
        // must match a recorded version even if its contents equal the old ones.
        if (after.plan && after.plan != before.plan) {
            EXPECT_TRUE(seen(h.plans, *after.plan));
        }
        for (const auto& b : *after.blocks) {
            // The first search compares the stamp too. A block that differs from before only in
            // updatedAt therefore has to be found in the history.
            const bool asBefore =
                std::find(before.blocks->begin(), before.blocks->end(), b) != before.blocks->end();
            EXPECT_TRUE(asBefore || seen(h.blocks, b)) << b.id;
        }
        if (after.active && after.active != before.active) {
            // The pair has the same type as the history entries. Its timer always holds a value,
            // so it cannot match a block recorded without one.
            const std::pair<std::string, std::optional<Json>> timer{after.active->block.id,
                                                                    toJson(after.active->timer)};
            EXPECT_NE(std::find(h.timers.begin(), h.timers.end(), timer), h.timers.end());
            EXPECT_TRUE(seen(h.blocks, after.active->block));
        }
        // Memory may drop the running block only if the database no longer has it as active.
        if (before.active && !after.active) {
            EXPECT_NE(repos->blocks.get(before.active->block.id)->status, "active");
        }
        for (const auto& p : *after.projects) {
            const bool asBefore = std::find(before.projects->begin(), before.projects->end(), p) !=
                                  before.projects->end();
            EXPECT_TRUE(asBefore || seen(h.projects, p)) << p.id;
        }
    }

    // Runs the scenario once for every write it makes, failing that write.
    void failEachWriteOf(const Scenario& scenario) {
        // The loop ends at the first round in which the action does not throw. An action with
        // three writes fails in rounds 1 to 3 and completes in round 4, where 3 writes are fewer
        // than 4.
        for (int n = 1;; ++n) {
            SCOPED_TRACE(std::string(scenario.name) + ", failing write " + std::to_string(n));
            // Each round needs the same starting point, or the n-th write would not be the same
            // write. Reopening also replaces the connection along with its counters and any armed
            // fault.
            openDatabase(":memory:");
            clock = at("09:00");
            scenario.setUp(*this);
            const StoreState before = state();
            int notified = 0;
            store->addListener([&] { ++notified; });
            History history;
            conn->beforeWrite = [&] { record(history); };
            // failOnWrite counts from this moment, so the same base is needed to work out how many
            // writes the action made.
            const int start = conn->writes();
            conn->failOnWrite(n);
            try {
                scenario.action(*store);
            } catch (const StorageError&) {
                conn->healed();
                conn->beforeWrite = nullptr;
                // Takes in what the last successful write left behind. The failing write is
                // counted before it throws, so stopping there gives a difference of exactly n.
                record(history);
                // Stopped at the failing write: nothing written after it.
                EXPECT_EQ(conn->writes() - start, n);
                expectNothingUnstored(before, history);
                // If the first write fails, nothing was stored and listeners have nothing to hear
                // about. In later rounds an earlier step may rightly have notified them.
                if (n == 1) {
                    EXPECT_EQ(notified, 0);
                }
                continue;
            }
            // Finishing in round 1 means no write was there to fail, and the scenario would have
            // tested nothing.
            EXPECT_GT(n, 1) << "the action wrote nothing";
            // Also catches a swallowed error: had the action reached write n and hidden the
            // failure, the count would be at least n.
            EXPECT_LT(conn->writes() - start, n);
            return;
        }
    }
};

TEST_F(StoreFailureTest, StartSessionOnAPlannedDay) {
    failEachWriteOf({"startSession", dayWithProjectsAndHabits,
                     [](ApplicationStore& s) { s.startSession(60, true); }});
}

TEST_F(StoreFailureTest, StartSessionOnAnEmptyDay) {
    failEachWriteOf(
        {"startSession", emptyDay, [](ApplicationStore& s) { s.startSession(90, false); }});
}

TEST_F(StoreFailureTest, FinishWithABreadcrumb) {
    // 41 minutes is one more than the 40 planned for w1.
    failEachWriteOf({"finishActive", [](StoreFailureTest& t) { blockRunning(t, "w1", 41); },
                     [](ApplicationStore& s) { s.finishActive("completed", "write the intro"); }});
}

TEST_F(StoreFailureTest, FinishAHabitBlockWithItsResult) {
    failEachWriteOf(
        {"finishActive habit", [](StoreFailureTest& t) { blockRunning(t, "h1", 5); },
         [](ApplicationStore& s) { s.finishActive("completed", std::nullopt, "full"); }});
}

TEST_F(StoreFailureTest, StartTheNextBlockWhileOneRuns) {
    failEachWriteOf({"startBlock", [](StoreFailureTest& t) { blockRunning(t, "w1", 10); },
                     [](ApplicationStore& s) { s.startBlock("w2"); }});
}

TEST_F(StoreFailureTest, PauseExtendAndDiscountAway) {
    failEachWriteOf({"togglePause", [](StoreFailureTest& t) { blockRunning(t, "w1", 10); },
                     [](ApplicationStore& s) { s.togglePause(); }});
    failEachWriteOf({"extend", [](StoreFailureTest& t) { blockRunning(t, "w1", 10); },
                     [](ApplicationStore& s) { s.extend(); }});
    failEachWriteOf(
        {"resolveAway", awayWhileRunning, [](ApplicationStore& s) { s.resolveAway(false); }});
}

TEST_F(StoreFailureTest, AfterAFailureAReloadShowsWhatWasWritten) {
    dayWithProjectsAndHabits(*this);
    conn->failOnWrite(2); // the block is stored active, its event is not
    EXPECT_THROW(store->startBlock("w1"), StorageError);
    EXPECT_EQ(state().active, nullptr);
    EXPECT_EQ(memoryBlock("w1")->status, "planned");

    // The fault hits only the write whose number it was given, so no call to healed() is needed
    // here. The reload brings in the active block that the first write had already stored.
    store->reload();
    ASSERT_NE(state().active, nullptr);
    EXPECT_EQ(state().active->block.id, "w1");
    EXPECT_EQ(state().active->timer.startedAt, clock);
    EXPECT_EQ(state().active->timer.plannedMs, 40 * msPerMinute);
}

} // namespace
} // namespace qm::test
