/*
 * Checks what the store holds after it loads: at first start, after a restart, when the day
 * changes and over a large old file. Tests put rows in through the repositories or plain SQL, move
 * the clock by hand, boot the store and read state(). Order matters, because the repositories and
 * the store share that clock: it has to stand at the wanted time before a row is written or a day
 * is loaded. A restart is played either by opening the database file again or by putting a new
 * store over the same repositories, followed by boot().
 */
#include "state/store_fixture.h"
#include "storage/temp_dir.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

TEST_F(StoreTest, FirstStartOfADayHasNoPlanButKnowsYesterdaysChoice) {
    const auto project = addProject("Thesis");
    // The clock goes back a day before the event is appended, so that the day is closed on the
    // evening before the one being loaded.
    clock = at("17:00", "2025-06-09");
    repos->events.append(
        "day_closed",
        {{"date", "2025-06-09"}, {"tomorrow", "2025-06-10"}, {"projectId", project.id}});
    setClock("08:30");
    int notified = 0;
    // Added before boot(), so the notification sent by loading itself is counted.
    store->addListener([&] { ++notified; });
    boot();

    EXPECT_TRUE(state().ready);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(state().today, "2025-06-10");
    EXPECT_EQ(state().plan, nullptr);
    EXPECT_TRUE(state().blocks->empty());
    EXPECT_EQ(state().active, nullptr);
    EXPECT_FALSE(state().dayClose->closedToday);
    EXPECT_EQ(state().dayClose->startWith, project.id);
    EXPECT_THAT(store->suggestFocus(), ElementsAre(project.id));
}

// Logs are loaded from the first of the month or from two days ago, whichever is earlier, up to
// today. On 1 June that starts at 30 May and on 2 June at 31 May. On 14 June it starts at 1 June,
// and the log of 15 June is left out as still to come.
TEST_F(StoreTest, HabitLogsReachBackTwoDaysOnlyEarlyInTheMonth) {
    const auto habit = addHabit("Stretch");
    for (const char* date : {"2025-05-30", "2025-05-31", "2025-06-01", "2025-06-02", "2025-06-12",
                             "2025-06-14", "2025-06-15"}) {
        repos->habitLogs.set(habit.id, date, "full");
    }
    const auto datesOn = [&](const std::string& dayKey) {
        // loadDay() takes today from the clock, so the clock has to be moved first. The store must
        // already be booted when this lambda is called.
        clock = at("10:00", dayKey);
        store->loadDay();
        std::vector<std::string> dates;
        for (const auto& log : *state().habitLogs) {
            dates.push_back(log.date);
        }
        return dates;
    };
    boot();
    EXPECT_THAT(datesOn("2025-06-01"), ElementsAre("2025-05-30", "2025-05-31", "2025-06-01"));
    EXPECT_THAT(datesOn("2025-06-02"), ElementsAre("2025-05-31", "2025-06-01", "2025-06-02"));
    EXPECT_THAT(datesOn("2025-06-14"),
                ElementsAre("2025-06-01", "2025-06-02", "2025-06-12", "2025-06-14"));
}

TEST_F(StoreTest, TasksDoneBeforeTodayAreLeftOut) {
    const auto open = repos->tasks.create({.title = "Call the bank"});
    const auto doneYesterday = repos->tasks.create({.title = "Old"});
    const auto doneToday = repos->tasks.create({.title = "New"});
    // Still open, yet it is missing from the expected list because it belongs to a project.
    const auto ofProject = repos->tasks.create({.projectId = addProject("P").id, .title = "x"});
    // The completion time comes from the clock, so each update is made with the clock on the day
    // the task is meant to be done.
    clock = at("18:00", "2025-06-09");
    repos->tasks.update(doneYesterday.id, {.done = true});
    setClock("08:00");
    repos->tasks.update(doneToday.id, {.done = true});
    boot();
    std::vector<std::string> ids;
    for (const auto& t : *state().tasks) {
        ids.push_back(t.id);
    }
    EXPECT_THAT(ids, ::testing::UnorderedElementsAre(open.id, doneToday.id));
    (void)ofProject;
}

class StoreRestartTest : public StoreTest {
protected:
    TempDir dir;
    std::string path = dir.file("quillmoth.db");

    // The base constructor has already opened a database in memory; this replaces it with one in a
    // file, which outlives its connection.
    void SetUp() override {
        openDatabase(path);
        addPlan({block("w1", "work", at("09:00"), 40)});
        boot();
    }
};

TEST_F(StoreRestartTest, ARunningBlockIsActiveAgainAfterReopeningTheFile) {
    store->startBlock("w1");
    advanceMinutes(5);
    store->togglePause();
    // A copy, because the store that owns the original is destroyed when the file is reopened.
    const BlockTimer stored = state().active->timer;

    // The half hour passes while the timer is paused, and the reloaded timer must still equal the
    // stored one.
    advanceMinutes(30);
    openDatabase(path);
    boot();

    ASSERT_NE(state().active, nullptr);
    EXPECT_EQ(state().active->block.id, "w1");
    EXPECT_EQ(state().active->block.status, "active");
    EXPECT_EQ(state().active->timer, stored);
    EXPECT_EQ(currentTimerView(state(), clock).phase, TimerPhase::paused);
}

TEST_F(StoreRestartTest, AnUnreadableTimerRestartsFromTheBlocksOwnStart) {
    // The block is planned for 40 minutes but started with 25, so the later check can tell which
    // length the rebuilt timer uses.
    store->startBlock("w1", 25.0);
    const Instant started = clock;
    advanceMinutes(10);
    // Cuts the JSON off inside a string so that it cannot be parsed. The statement bypasses the
    // store, whose memory still holds the good timer, so only reopening brings the damage to
    // light.
    conn->execute("UPDATE blocks SET timer = '{\"status\":\"runn' WHERE id = 'w1'");

    openDatabase(path);
    boot();

    ASSERT_NE(state().active, nullptr);
    const BlockTimer& timer = state().active->timer;
    EXPECT_EQ(timer.status, "running");
    EXPECT_EQ(timer.startedAt, started);
    EXPECT_EQ(timer.plannedMs, 25 * msPerMinute); // the starter length was stored on the block
    EXPECT_EQ(timer.blockId, "w1");
    // Counted from the original start, the 10 minutes before the restart are kept; a timer started
    // afresh at loading would show none.
    EXPECT_EQ(currentTimerView(state(), clock).elapsedMs, 10 * msPerMinute);
}

TEST_F(StoreTest, ATickAfterMidnightLoadsTheNewDayOnce) {
    EXPECT_FALSE(store->checkDayChange()); // not loaded yet: nothing to move on from

    // An ordinary night and the two nights the clocks change.
    const std::pair<const char*, const char*> nights[] = {
        {"2025-06-10", "2025-06-11"}, {"2025-03-29", "2025-03-30"}, {"2025-10-25", "2025-10-26"}};
    for (const auto& [evening, morning] : nights) {
        SCOPED_TRACE(morning);
        openDatabase(":memory:");
        addPlan({block("e1", "work", at("09:00", evening), 40)}, evening);
        addPlan({block("m1", "work", at("09:00", morning), 30)}, morning);
        clock = at("23:59", evening);
        boot();
        // The listener joins after boot(), so it counts only what the day change sends.
        int notified = 0;
        store->addListener([&] { ++notified; });

        // This is 23:59:59, the last second of the old day. The next step is 00:00:01 on the new
        // one.
        clock = at("23:59", evening) + 59 * msPerSecond;
        EXPECT_FALSE(store->checkDayChange());
        EXPECT_EQ(state().today, evening);

        clock = dayStart(morning) + msPerSecond;
        EXPECT_TRUE(store->checkDayChange());
        EXPECT_EQ(state().today, morning);
        ASSERT_EQ(state().blocks->size(), 1u);
        EXPECT_EQ(state().blocks->front().id, "m1");
        EXPECT_EQ(notified, 1);

        // A further tick on the same day must neither load nor notify again, so the count stays at
        // 1.
        clock += msPerSecond;
        EXPECT_FALSE(store->checkDayChange());
        EXPECT_EQ(notified, 1);
    }
}

// While a block runs, checkDayChange() refuses to move on, because loading the new day would take
// the block's own day off the screen.
TEST_F(StoreTest, ABlockRunningAcrossMidnightKeepsTheOldDayUntilItEnds) {
    addPlan({block("late", "work", at("23:30"), 60)});
    addPlan({block("t1", "work", at("09:00"), 30)}, "2025-06-11");
    setClock("23:40");
    boot();
    store->startBlock("late");

    clock = at("00:10", "2025-06-11");
    EXPECT_FALSE(store->checkDayChange());
    EXPECT_EQ(state().today, "2025-06-10");
    EXPECT_EQ(state().blocks->front().id, "late");

    // Finished, the old day stays on screen until the next tick moves on.
    store->finishActive("completed");
    EXPECT_EQ(storedBlock("late")->status, "done");
    // From the actual start at 23:40 to 00:10 is 30 minutes. Counting from the planned start at
    // 23:30 would give 40.
    EXPECT_EQ(storedBlock("late")->actualMinutes, 30);
    EXPECT_EQ(state().today, "2025-06-10");
    EXPECT_TRUE(store->checkDayChange());
    EXPECT_EQ(state().today, "2025-06-11");
    ASSERT_EQ(state().blocks->size(), 1u);
    EXPECT_EQ(state().blocks->front().id, "t1");
}

TEST_F(StoreTest, FinishingABlockLeftFromYesterdayLoadsToday) {
    addPlan({block("late", "work", at("23:30"), 60)});
    addPlan({block("t1", "work", at("09:00"), 30)}, "2025-06-11");
    setClock("23:40");
    boot();
    store->startBlock("late");

    // Restarted after midnight: today is shown, yesterday's block still runs.
    clock = at("00:10", "2025-06-11");
    // Only the store is replaced. Calling openDatabase() here would discard the in-memory database
    // together with the running block.
    store = std::make_unique<ApplicationStore>([this] { return clock; }, ports);
    boot();
    EXPECT_EQ(state().today, "2025-06-11");
    ASSERT_NE(state().active, nullptr);
    EXPECT_EQ(state().active->block.id, "late");
    EXPECT_EQ(state().blocks->front().id, "t1");

    // The finished block belongs to yesterday's plan, so it must be stored as done without
    // appearing among today's blocks or changing them.
    store->finishActive("completed");
    EXPECT_EQ(storedBlock("late")->status, "done");
    EXPECT_EQ(state().today, "2025-06-11");
    EXPECT_EQ(state().active, nullptr);
    ASSERT_EQ(state().blocks->size(), 1u);
    EXPECT_EQ(state().blocks->front().id, "t1");
    EXPECT_EQ(state().blocks->front().status, "planned");
}

TEST_F(StoreTest, UpdateSettingsChangesOneKeyAndNotifiesOnce) {
    boot();
    // Keeps the pointer as well as the value. Afterwards the settings must be a new object, while
    // the projects must be the very same one, showing that they were not reloaded.
    const auto before = state().settings;
    const auto projectsBefore = state().projects;
    int notified = 0;
    store->addListener([&] { ++notified; });

    store->updateSettings({{"breakMinutes", 7}});

    EXPECT_EQ(notified, 1);
    EXPECT_NE(state().settings, before);
    // Comparing the whole struct catches a change to any other key.
    Settings expected = *before;
    expected.breakMinutes = 7;
    EXPECT_EQ(*state().settings, expected);
    EXPECT_EQ(state().projects, projectsBefore);
    // Only the changed key may be in the database; the defaults seen in memory are not written
    // along with it.
    const Json stored = repos->settings.getAll();
    EXPECT_EQ(stored, Json({{"breakMinutes", 7}}));
}

TEST_F(StoreTest, AFailedSettingsWriteLeavesMemoryAndListenersAlone) {
    boot();
    const auto before = state().settings;
    int notified = 0;
    store->addListener([&] { ++notified; });
    conn->failOnWrite(1);
    EXPECT_THROW(store->updateSettings({{"breakMinutes", 7}}), StorageError);
    // The same settings object must still be in place, not merely an equal one.
    EXPECT_EQ(state().settings, before);
    EXPECT_EQ(notified, 0);
}

TEST_F(StoreTest, ListenersRunInOrderAndCanBeRemoved) {
    boot();
    std::vector<int> calls;
    // addListener() returns a function that removes the listener. The first round calls 1 and 2,
    // the second only 2.
    const auto removeFirst = store->addListener([&] { calls.push_back(1); });
    store->addListener([&] { calls.push_back(2); });
    store->notifyListeners();
    removeFirst();
    store->notifyListeners();
    EXPECT_THAT(calls, ElementsAre(1, 2, 2));
}

TEST_F(StoreTest, EnsurePlanCreatesTodaysPlanOnce) {
    const auto a = addProject("A");
    const auto b = addProject("B");
    addProject("C");
    boot();

    const DayPlan plan = store->ensurePlan();
    EXPECT_EQ(plan.date, "2025-06-10");
    EXPECT_EQ(plan.energyLevel, "medium");
    // Three projects exist, but the plan takes only two as its focus.
    EXPECT_EQ(plan.focusProjectIds.size(), 2u);
    EXPECT_EQ(*state().plan, plan);
    // The second call has to return the existing plan. The single event below shows that nothing
    // was created again.
    EXPECT_EQ(store->ensurePlan(), plan);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].type, "plan_created");
    EXPECT_EQ(events()[0].payload, Json({{"planId", plan.id}, {"quick", true}}));
    (void)a;
    (void)b;
}

TEST_F(StoreTest, DerivedReadingsFollowTheStateAndTheClock) {
    addPlan({block("w1", "work", at("09:00"), 40)});
    boot();
    EXPECT_EQ(currentTimerView(state(), clock).phase, TimerPhase::idle);
    // 17:30 applies here without any setting having been stored.
    EXPECT_EQ(workEndToday(state()), at("17:30"));

    store->startBlock("w1");
    // One of the 40 planned minutes is left, which is already within the wrap-up phase.
    advanceMinutes(39);
    EXPECT_EQ(currentTimerView(state(), clock).phase, TimerPhase::wrapUp);
    store->updateSettings({{"workEnd", "16:00"}});
    EXPECT_EQ(workEndToday(state()), at("16:00"));
}

// Years of finished history in a file, with one block still running from long ago.
class StoreOnYearsOfHistoryTest : public StoreTest {
protected:
    TempDir dir;
    std::string path = dir.file("quillmoth.db");

    void SetUp() override {
        openDatabase(path);
        // Yields i from 0 to 9999, so each insert that uses it without a further limit adds 10,000
        // rows.
        const std::string rows = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                                 "WHERE i < 9999) ";
        // 32 zero bytes become 64 hex characters, which fattens the rows so that the file grows
        // well past what may stay in memory.
        const std::string padding = "hex(zeroblob(32))";
        // One transaction spans all the inserts, so they are not committed one by one. They go to
        // the engine directly, past the counting connection.
        engine->execute("BEGIN");
        engine->execute(rows +
                        "INSERT INTO day_plans (id, created_at, updated_at, date, energy_level) "
                        "SELECT 'p' || i, 0, 0, date('2021-01-01', '+' || i || ' days'), 'medium' "
                        "FROM n WHERE i < 500");
        // The integer division puts 20 blocks in each plan, so 10,000 blocks fill exactly the 500
        // plans above. Each block lasts 1,800,000 ms, which is its 30 minutes.
        engine->execute(
            rows +
            "INSERT INTO blocks (id, created_at, updated_at, day_plan_id, kind, label, "
            "planned_start, planned_minutes, actual_start, actual_end, actual_minutes, status) "
            "SELECT 'b' || i, 0, 0, 'p' || (i / 20), 'work', " +
            padding + ", i * 60000, 30, i * 60000, i * 60000 + 1800000, 30, 'done' FROM n");
        // Block 4000 lies in plan p200, dated 2021-07-20, so start-up has to find a running block
        // far outside today's plan.
        engine->execute("UPDATE blocks SET status = 'active', actual_end = NULL, "
                        "actual_minutes = NULL WHERE id = 'b4000'");
        // 20 habits over 500 days end in May 2021, long before the month being loaded, so none of
        // these logs may show up.
        engine->execute(rows +
                        "INSERT INTO habit_logs (id, created_at, updated_at, habit_id, date, "
                        "result) SELECT 'l' || i, 0, 0, 'h' || (i % 20), "
                        "date('2020-01-01', '+' || (i / 20) || ' days'), 'full' FROM n");
        // All are done at time 0, long before today, so they must be left out of the loaded tasks.
        engine->execute(rows +
                        "INSERT INTO tasks (id, created_at, updated_at, title, done, done_at) "
                        "SELECT 't' || i, 0, 0, " +
                        padding + ", 1, 0 FROM n");
        engine->execute(rows +
                        "INSERT INTO parking_items (id, created_at, updated_at, text, status) "
                        "SELECT 'k' || i, 0, 0, " +
                        padding + ", 'dismissed' FROM n WHERE i < 3000");
        engine->execute("COMMIT");
        // The one task that start-up should load from among the 10,000 finished ones.
        openTask = repos->tasks.create({.title = "Call the bank"}).id;
        // A new connection starts with nothing of the file in memory, as at start-up.
        openDatabase(path);
    }

    std::int64_t pageCacheKiB() const {
        int used = 0;
        int highwater = 0;
        // SQLite reports the bytes this connection's page cache uses now. It keeps no high-water
        // mark for this figure, so a peak can only be found by asking repeatedly.
        sqlite3_db_status(engine->handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highwater, 0);
        return used / 1024;
    }

    std::string openTask;
};

TEST_F(StoreOnYearsOfHistoryTest, StartingUpKeepsFewPagesOfTheFileInMemory) {
    // Guards the test itself: the file must exceed 2 MiB, four times the limit checked at the end,
    // or staying under that limit would prove little.
    ASSERT_GT(std::filesystem::file_size(path), std::uintmax_t{2} << 20);
    std::int64_t mostKiB = 0;
    // Samples the cache after each successful query during start-up, so a peak that is released
    // again before boot() returns is still noticed.
    conn->afterSelect = [&] { mostKiB = std::max(mostKiB, pageCacheKiB()); };
    boot();

    ASSERT_NE(state().active, nullptr);
    EXPECT_EQ(state().active->block.id, "b4000");
    ASSERT_EQ(state().tasks->size(), 1u);
    EXPECT_EQ(state().tasks->front().id, openTask);
    EXPECT_TRUE(state().habitLogs->empty());
    EXPECT_EQ(state().parkingOpen, 0);
    EXPECT_LE(mostKiB, 512);
}

} // namespace
} // namespace qm::test
