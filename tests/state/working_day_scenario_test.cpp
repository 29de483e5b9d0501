// One whole working day through the store, on a database file, read back
// the way the next start of the application would read it.

#include "state/store_fixture.h"
#include "storage/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Runs the store on a database file in place of the fixture's own, so that the same path can be
// opened a second time to play the next morning's start.
class WorkingDayTest : public StoreTest {
protected:
    WorkingDayTest() { openDatabase(path); }

    // Gives the first block in list order that is still planned, or an empty id when none is left.
    std::string nextPlannedId() const {
        for (const auto& b : *state().blocks) {
            if (b.status == "planned") {
                return b.id;
            }
        }
        return {};
    }
    // Reads the first column of the first row, so the query must return a row and that column must
    // hold an integer; std::get throws on any other type.
    std::int64_t count(const std::string& sql) const {
        return std::get<std::int64_t>(conn->select(sql).front().begin()->second);
    }

    // Must stay above path: members are initialised in the order they are declared, and path asks
    // dir for its file name.
    TempDir dir;
    std::string path = dir.file("quillmoth.db");
};

TEST_F(WorkingDayTest, AThreeHourSessionFromPlanToClosedDay) {
    // Each write is a commit of its own on the UI thread: none may wait for the disk.
    EXPECT_EQ(count("PRAGMA synchronous"), 1) << "NORMAL";
    setClock("08:55");
    boot();
    // Thesis is created before Garden, and the plan below is expected to take them in that order.
    const auto thesis = store->createProject({.name = "Thesis", .colour = "#336699"});
    const auto garden = store->createProject({.name = "Garden", .colour = "#669933"});
    const auto walk = store->createHabit({.name = "Walk", .defaultMinutes = 10});
    const auto stretch = store->createHabit({.name = "Stretch", .defaultMinutes = 5});
    const auto reply = store->createTask({.title = "Reply to Sam", .urgency = "today"});

    // Quick tasks first, then the two focus projects in turn, with the habits
    // and a break between them.
    setClock("09:00");
    store->startSession(180, false);
    // A copy, because the plan's id is still needed at the end of the day, after many changes of
    // state.
    const DayPlan plan = *state().plan;
    EXPECT_THAT(plan.focusProjectIds, ElementsAre(thesis.id, garden.id));
    std::vector<std::string> planned;
    for (const auto& b : *state().blocks) {
        planned.push_back(formatClock(b.plannedStart) + " " + std::to_string(b.plannedMinutes));
    }
    // Each start is the previous start plus its minutes: 09:00 and 25 give 09:25, then 10 more
    // give 09:35. The lengths add up to the 180 minutes asked for, so the last block ends at
    // 12:15.
    EXPECT_THAT(planned, ElementsAre("09:00 25", "09:25 10", "09:35 45", "10:20 5", "10:25 45",
                                     "11:10 5", "11:15 45"));
    ASSERT_NE(state().active, nullptr);
    // startSession has already started the first block, which is why no startBlock call comes
    // before the pause.
    EXPECT_EQ(state().active->block.label, "tasks");

    setClock("09:10");
    store->togglePause();
    setClock("09:15");
    store->togglePause();
    setClock("09:20");
    store->setTaskDone(reply.id, true);
    setClock("09:28");
    EXPECT_TRUE(store->extend());
    setClock("09:35");
    // The block ran from 09:00 to 09:35 with a pause from 09:10 to 09:15, so 30 minutes count as
    // worked.
    store->finishActive("completed");

    store->startBlock(); // walk
    setClock("09:45");
    store->finishActive("completed", std::nullopt, "full");

    store->startBlock(); // thesis
    setClock("10:00");
    store->capture("Buy printer ink");
    setClock("10:30");
    // The text becomes the project's next step and adds a breadcrumb_saved event after
    // block_completed. Garden is finished without one below, and its next step stays empty.
    store->finishActive("completed", "Write section 2");

    store->startBlock(); // stretch, cut short
    setClock("10:31");
    // One minute after the start. No habit result is passed, so no habit event follows, unlike the
    // walk.
    store->finishActive("skipped");

    store->startBlock(); // garden
    setClock("11:16");
    store->finishActive("completed");
    // The break is skipped without ever being started, so its block_skipped event has no
    // block_started before it.
    store->skipPlanned(nextPlannedId()); // the break

    store->startBlock(); // thesis again
    setClock("12:01");
    store->finishActive("completed");
    ASSERT_NE(state().moment, nullptr);
    EXPECT_EQ(state().moment->text, "sessionDone");
    // Adds up the task block and the three project blocks, 165 minutes. The walk's 10 and the
    // stretch's 1 are left out.
    EXPECT_EQ(state().moment->params, Json({{"minutes", 30 + 45 + 45 + 45}}));

    setClock("12:05");
    store->logHabit(stretch.id, "tiny");
    setClock("12:10");
    store->capture("Call the plumber");
    const auto parked = repos->parking.list("open");
    ASSERT_EQ(parked.size(), 2u);
    // The list has the newest entry first, so this moves the plumber and leaves the printer ink
    // parked.
    store->moveParkingToTasks(parked.front().id, parked.front().text);

    setClock("17:40");
    store->setReflection("Steady day.");
    // Replaces the next step saved at 10:30 and makes Thesis the project to start with tomorrow.
    store->closeDay(thesis.id, "Outline chapter 3");
    EXPECT_TRUE(state().dayClose->closedToday);

    // Everything below is read from the file, not from the store's memory.
    EXPECT_THAT(eventTypes(),
                ElementsAreArray<std::string>(
                    {"task_created",     "plan_created",     "session_planned", "block_started",
                     "block_paused",     "block_resumed",    "task_done",       "block_extended",
                     "block_completed",  "block_started",    "block_completed", "habit_done_full",
                     "block_started",    "parking_captured", "block_completed", "breadcrumb_saved",
                     "block_started",    "block_skipped",    "block_started",   "block_completed",
                     "block_skipped",    "block_started",    "block_completed", "habit_done_tiny",
                     "parking_captured", "task_created",     "parking_moved",   "day_reflected",
                     "breadcrumb_saved", "day_closed"}));
    const auto all = events();
    EXPECT_EQ(all[7].payload["minutes"], 15);
    EXPECT_EQ(all[8].payload["minutes"], 30) << "40 minutes on the clock, 5 of them paused";
    // Event 20 is the break. It was skipped while still planned, so its payload says so and
    // carries no minutes.
    EXPECT_EQ(all[20].payload["planned"], true);
    EXPECT_FALSE(all[20].payload.contains("minutes"));
    EXPECT_EQ(all.back().payload,
              Json({{"date", "2025-06-10"}, {"tomorrow", "2025-06-11"}, {"projectId", thesis.id}}));

    const auto blocks = repos->blocks.listByPlan(plan.id);
    std::vector<std::string> outcome;
    for (const auto& b : blocks) {
        // The -1 stands for missing minutes, so "skipped 0" for the break shows that a real zero
        // was stored.
        outcome.push_back(b.status + " " + std::to_string(b.actualMinutes.value_or(-1)));
    }
    EXPECT_THAT(outcome, ElementsAre("done 30", "done 10", "done 45", "skipped 1", "done 45",
                                     "skipped 0", "done 45"));
    // A finished or skipped block must not keep its timer.
    EXPECT_EQ(count("SELECT COUNT(*) FROM blocks WHERE timer IS NOT NULL"), 0);
    const auto storedPlan = repos->dayPlans.getByDate(day);
    EXPECT_EQ(storedPlan->reflection, "Steady day.");
    EXPECT_EQ(storedPlan->sessionMinutes, 180);
    EXPECT_EQ(storedPlan->sessionStartedAt, at("09:00"));

    const auto logs = repos->habitLogs.listRange(day, day);
    ASSERT_EQ(logs.size(), 2u);
    for (const auto& log : logs) {
        // The stretch's entry comes from logHabit at 12:05; the skipped block left none. Matching
        // by habit id keeps the check free of the list's order.
        EXPECT_EQ(log.result, log.habitId == walk.id ? "full" : "tiny");
    }
    const auto tasks = repos->tasks.listAll();
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_TRUE(tasks[0].done);
    EXPECT_EQ(tasks[1].title, "Call the plumber");
    EXPECT_EQ(repos->parking.countOpen(), 1);
    EXPECT_EQ(repos->projects.get(thesis.id)->nextStep, "Outline chapter 3");
    EXPECT_EQ(repos->projects.get(garden.id)->nextStep, "");

    // The next morning, after a restart: the chosen project leads, although
    // the rotation would have put the other one first.
    openDatabase(path);
    setClock("08:30", "2025-06-11");
    boot();
    // The plan belongs to the day before, so the new date starts without one, while the chosen
    // project and the open parking entry carry over.
    EXPECT_EQ(state().plan, nullptr);
    EXPECT_FALSE(state().dayClose->closedToday);
    EXPECT_EQ(state().dayClose->startWith, thesis.id);
    EXPECT_THAT(store->suggestFocus(), ElementsAre(thesis.id, garden.id));
    EXPECT_EQ(state().parkingOpen, 1);
}

} // namespace
} // namespace qm::test
