// Every store action is all-or-nothing: whichever write fails, the file, the
// store's memory, its listeners and the desktop look as if the action had
// never been asked for, and the same action succeeds once the fault is gone.

#include "state/store_comparison.h"
#include "state/store_fixture.h"
#include "storage/temp_dir.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace qm::test {
namespace {

// Runs store actions on a connection that can be told to fail a chosen write, the commit or a
// chosen query. attempt() makes one try and compares the tables, the store's memory, the listener
// count and the recorded desktop calls and sounds with what they were before. failEverywhere()
// repeats that with the fault one write later until the action gets through.
class AllOrNothingTest : public StoreTest {
protected:
    AllOrNothingTest() { openDatabase(dir.file("quillmoth.db")); }

    Dump dump() const { return dumpTables(*conn); }

    // A planned day with something in every table, the mini timer opening on start.
    void plannedDay() {
        // The rows go in before boot(), so the store starts with them in place. The blocks run
        // back to back: w1 from 09:00 to 09:40, h1 to 09:45 and w2 to 10:25.
        repos->settings.set("lunchEnabled", false);
        repos->settings.set("openMiniTimerOnStart", true);
        project = addProject("Thesis");
        habit = addHabit("Stretch");
        Block w1 = block("w1", "work", at("09:00"), 40);
        w1.projectId = project.id;
        Block h1 = block("h1", "habit", at("09:40"), 5);
        h1.habitId = habit.id;
        addPlan({w1, h1, block("w2", "work", at("09:45"), 40)});
        task = repos->tasks.create({.title = "Pay rent", .urgency = "today"});
        otherTask = repos->tasks.create({.title = "Call the bank", .urgency = "today"});
        item = repos->parking.create("an idea", std::nullopt);
        boot();
    }

    void running(const char* id, double minutesRun) {
        plannedDay();
        store->startBlock(id);
        advanceMinutes(minutesRun);
    }

    void emptyDay() {
        project = addProject("Thesis");
        habit = addHabit("Stretch");
        boot();
    }

    // setUp and action capture the fixture, not values, because project, task and item get their
    // ids when setUp runs, and setUp runs again on a second database for the commit phase.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> action;
    };

    struct Attempt {
        bool failed = false;
        std::string message;
    };

    // Runs the action with the fault armed and checks that a failure leaves
    // no trace anywhere.
    Attempt attempt(const Case& c, const std::function<void()>& arm) {
        // The snapshots come first and the fault is armed last, so it counts the writes of the
        // action alone. Calls and sounds recorded by setUp or an earlier attempt are cleared,
        // since a failure is expected to leave both lists empty.
        const Dump before = dump();
        const StoreState memory = state();
        ports->calls.clear();
        ports->sounds.clear();
        int notified = 0;
        const auto stopListening = store->addListener([&] { ++notified; });
        arm();
        Attempt result;
        try {
            c.action();
        } catch (const std::exception& error) {
            result = {true, error.what()};
        }
        // On a run that got through, the fault may still be armed; clearing it here keeps it from
        // hitting a later attempt.
        conn->healed();
        stopListening();
        if (result.failed) {
            EXPECT_EQ(dump(), before);
            expectSameState(state(), memory);
            EXPECT_EQ(notified, 0);
            EXPECT_TRUE(ports->calls.empty());
            EXPECT_TRUE(ports->sounds.empty());
        } else {
            // A success must change the tables, otherwise an action that did nothing would pass
            // the rollback checks without proving anything. At most one notification is allowed,
            // however many steps the action has.
            EXPECT_NE(dump(), before) << "the action changed nothing";
            EXPECT_LE(notified, 1);
        }
        return result;
    }

    // Fails the action at every write in turn, then at its commit, then lets it through.
    void failEverywhere(const Case& c) {
        SCOPED_TRACE(c.name);
        c.setUp();
        int n = 1;
        // setUp ran once, so a try starts from what the failed one before it left, which attempt()
        // compares with the state before. An action with three writes fails for n = 1, 2 and 3 and
        // gets through at n = 4.
        for (;; ++n) {
            SCOPED_TRACE("failing write " + std::to_string(n));
            const Attempt result = attempt(c, [&] { conn->failOnWrite(n); });
            if (!result.failed) {
                break;
            }
            if (n == 200) {
                ADD_FAILURE() << "the action never got through";
                return;
            }
            EXPECT_EQ(result.message, "database or disk is full");
        }
        EXPECT_GT(n, 1) << "the action wrote nothing";
        // The successful run committed; undo nothing of it, but try the commit of a fresh setUp.
        openDatabase(dir.file("commit-" + std::string(c.name) + ".db"));
        // setUp may have moved the clock, as running() does, so it goes back to 09:00 before the
        // day is built again in the new file.
        clock = at("09:00");
        c.setUp();
        {
            SCOPED_TRACE("failing commit");
            // Here the writes go through and the commit itself fails, so no listener, desktop call
            // or sound may have gone out ahead of the commit. The attempt after it runs the same
            // action on the state this failure left.
            EXPECT_TRUE(attempt(c, [&] { conn->failOnCommit(); }).failed);
        }
        EXPECT_FALSE(attempt(c, [] {}).failed) << "no fault, yet the action failed";
    }

    TempDir dir;
    Project project;
    Habit habit;
    Task task;
    Task otherTask;
    ParkingItem item;
};

TEST_F(AllOrNothingTest, EveryMultiStepActionFailsWhole) {
    const auto planned = [this] { plannedDay(); };
    const std::vector<Case> cases = {
        {"savePlan", planned,
         [this] {
             const auto drafts = store->draftSession(45, "high", {project.id}, {habit.id});
             store->savePlan("high", {project.id}, drafts, 45);
         }},
        {"startSession on a planned day", planned, [this] { store->startSession(60, true); }},
        {"startSession on an empty day", [this] { emptyDay(); },
         [this] { store->startSession(90, false); }},
        {"continueSession", planned, [this] { store->continueSession(); }},
        {"startBlock while another runs", [this] { running("w1", 10); },
         [this] { store->startBlock("w2"); }},
        {"finishActive with a breadcrumb", [this] { running("w1", 41); },
         [this] { store->finishActive("completed", "write the intro"); }},
        {"finishActive with a habit result", [this] { running("h1", 5); },
         [this] { store->finishActive("completed", std::nullopt, "full"); }},
        {"extend", [this] { running("w1", 41); }, [this] { store->extend(); }},
        {"togglePause", [this] { running("w1", 10); }, [this] { store->togglePause(); }},
        {"resolveAway",
         [this] {
             // setAwayGap() changes memory without a write, so it belongs to the preparation;
             // resolveAway() then has a gap of 20 of the 30 minutes run to settle.
             running("w1", 30);
             store->setAwayGap(20 * msPerMinute);
         },
         [this] { store->resolveAway(false); }},
        {"skipPlanned", planned, [this] { store->skipPlanned("w2"); }},
        {"removeBlock", planned, [this] { store->removeBlock("h1"); }},
        {"moveBlock", planned, [this] { store->moveBlock("h1", +1); }},
        {"addBlock", planned, [this] { store->addBlock({.kind = "work", .minutes = 40}); }},
        {"addBlock on an empty day", [this] { emptyDay(); },
         [this] { store->addBlock({.kind = "work", .minutes = 40}); }},
        {"doTaskNext", planned, [this] { store->doTaskNext(task.id); }},
        {"setTaskDone", planned, [this] { store->setTaskDone(task.id, true); }},
        {"moveTask", planned, [this] { store->moveTask(task.id, otherTask.id); }},
        {"createTask", planned, [this] { store->createTask({.title = " Water plants "}); }},
        {"letGoTask", planned, [this] { store->letGoTask(task.id); }},
        {"capture", planned, [this] { store->capture("buy milk", project.id); }},
        {"moveParkingToTasks", planned, [this] { store->moveParkingToTasks(item.id, "An idea"); }},
        {"moveParkingToProject", planned,
         [this] { store->moveParkingToProject(item.id, project.id, "An idea"); }},
        {"logHabit", planned, [this] { store->logHabit(habit.id, "full"); }},
        {"closeDay", planned, [this] { store->closeDay(project.id, "outline chapter 2"); }},
        {"updateSettings", planned,
         [this] {
             store->updateSettings({{"breakMinutes", 7}, {"workEnd", "16:00"}});
         }},
    };
    for (const auto& c : cases) {
        // A separate file and a 09:00 clock for each case keep what one case wrote or advanced
        // from reaching the next.
        openDatabase(dir.file(std::string(c.name) + ".db"));
        clock = at("09:00");
        failEverywhere(c);
    }
}

TEST_F(AllOrNothingTest, AnyExceptionUndoesTheAction) {
    plannedDay();
    const Dump before = dump();
    const StoreState memory = state();
    // The fault brings its own exception type and hits the third write. Two writes have gone
    // through by then, and both must be undone while the exception still reaches the caller as an
    // invalid_argument.
    conn->failOnWrite(3, std::make_exception_ptr(std::invalid_argument("bad clock text")));
    EXPECT_THROW(store->startSession(60, false), std::invalid_argument);
    conn->healed();
    EXPECT_EQ(dump(), before);
    expectSameState(state(), memory);
}

TEST_F(AllOrNothingTest, AFailedActionDoesNotUseUpACelebration) {
    running("w1", 41);
    // The first try fails after one write has gone through. The retry must get key 1, not 2, so
    // the failed try may not use up a number.
    conn->failOnWrite(2);
    EXPECT_THROW(store->finishActive("completed"), StorageError);
    store->finishActive("completed");
    ASSERT_NE(state().moment, nullptr);
    EXPECT_EQ(state().moment->key, 1);
}

TEST_F(AllOrNothingTest, AFailedLoadLeavesMemoryAsItWas) {
    plannedDay();
    store->startBlock("w1");
    const StoreState memory = state();
    // Moves the failing query on by one until reload() gets through. n is then one more than the
    // number of queries, so n > 3 asks for at least three of them.
    for (int n = 1;; ++n) {
        SCOPED_TRACE("failing query " + std::to_string(n));
        int notified = 0;
        const auto stopListening = store->addListener([&] { ++notified; });
        conn->failOnSelect(n);
        bool failed = false;
        try {
            store->reload();
        } catch (const StorageError&) {
            failed = true;
        }
        conn->healed();
        stopListening();
        if (!failed) {
            EXPECT_GT(n, 3);
            break;
        }
        expectSameState(state(), memory);
        EXPECT_EQ(notified, 0);
    }
}

TEST_F(AllOrNothingTest, AFailedDayChangeKeepsYesterdayOnScreen) {
    plannedDay();
    const StoreState memory = state();
    clock = at("00:05", "2025-06-11");
    // The day has turned, but the second query of the load fails. The later call must still return
    // true, so the failed one may not record 2025-06-11 as the current day.
    conn->failOnSelect(2);
    EXPECT_THROW(store->checkDayChange(), StorageError);
    expectSameState(state(), memory);
    EXPECT_TRUE(store->checkDayChange());
    EXPECT_EQ(state().today, "2025-06-11");
}

TEST_F(AllOrNothingTest, ANestedActionNotifiesOnceAfterTheCommit) {
    plannedDay();
    // A second connection sees only what was committed.
    const auto observer = SqliteConnection::open(dir.file("quillmoth.db"));
    // Gets one entry per notification: the number of active blocks the observer can read. A 1
    // shows that the block was committed before the listener ran, as an open transaction would
    // give 0; a single entry shows that the nested steps did not notify on their own.
    std::vector<std::int64_t> seen;
    store->addListener([&] {
        const auto rows = observer->select(
            "SELECT COUNT(*) AS n FROM blocks WHERE status = 'active' AND deleted_at IS NULL");
        seen.push_back(std::get<std::int64_t>(rows.front().at("n")));
        EXPECT_TRUE(ports->calls.empty()) << "the desktop hears after the listeners";
    });

    // Plans the session, writes the session length setting, starts the first block.
    store->startSession(60, false);
    EXPECT_THAT(seen, ::testing::ElementsAre(1));
    EXPECT_THAT(ports->calls, ::testing::ElementsAre("showMiniTimer"));
}

TEST_F(AllOrNothingTest, ActionsWithoutAWriteStayOutOfTheDatabase) {
    // Before the store has repositories, the memory-only actions still work.
    store->openSessionPrompt();
    store->setAwayGap(5000);
    store->dismissMoment();
    EXPECT_TRUE(state().sessionPromptOpen);
    EXPECT_EQ(state().awayGapMs, 5000);

    plannedDay();
    const int transactions = conn->transactions();
    store->closeSessionPrompt();
    store->clearLastFinished();
    store->celebrate("nod", "taskDone");
    store->dismissMoment();
    store->sound("pop");
    EXPECT_FALSE(state().sessionPromptOpen);
    EXPECT_EQ(conn->transactions(), transactions);
    EXPECT_EQ(ports->sounds.size(), 1u);
}

TEST_F(AllOrNothingTest, ActionsOnAStaleScreenDoNothing) {
    running("w1", 41);
    store->finishActive("completed");
    store->setTaskDone(task.id, true);
    store->moveParkingToTasks(item.id, "An idea");
    // Taken after the actions that make the screen stale, so the calls below must leave tables and
    // memory exactly as they are, without an event or an exception.
    const Dump before = dump();
    const StoreState memory = state();

    store->startBlock("w1");                       // finished meanwhile
    store->finishActive("completed");              // nothing runs
    store->removeBlock("w1");                      // finished work stays
    store->skipPlanned("w1");                      // no longer planned
    store->setTaskDone(task.id, true);             // ticked twice
    store->doTaskNext(task.id);                    // already done
    store->moveParkingToTasks(item.id, "An idea"); // moved already
    store->moveParkingToProject(item.id, project.id, "An idea");
    store->dismissParking(item.id);

    EXPECT_EQ(dump(), before);
    expectSameState(state(), memory);
}

} // namespace
} // namespace qm::test
