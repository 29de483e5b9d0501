// A whole day lived through the store, then read back by every report: the
// figures must be what happened, on the night the clocks go back.

#include "reporting/history_csv.h"
#include "reporting/report_loaders.h"
#include "state/store_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm {
namespace {

using ::testing::ElementsAre;

class LivedDayTest : public test::StoreTest {
protected:
    // Berlin falls back from 03:00 to 02:00 in the night of this day.
    static constexpr char clockChangeDay[] = "2025-10-26";

    // Takes a wall-clock time on the fixed day. The times used stay clear of 02:00 to 03:00, which
    // would name two instants; the test gets into that hour by advancing minutes instead.
    void setAt(const std::string& clockTime) { setClock(clockTime, clockChangeDay); }
};

TEST_F(LivedDayTest, EveryReportShowsWhatTheDayHeld) {
    setAt("01:30");
    const Project thesis = addProject("Thesis");
    const Habit stretch = addHabit("Stretch");
    Block early = block("early", "work", at("01:45", clockChangeDay), 60);
    early.projectId = thesis.id;
    Block extended = block("extended", "work", at("09:00", clockChangeDay), 25);
    extended.projectId = thesis.id;
    const Block skipped = block("skipped", "work", at("10:00", clockChangeDay), 25);
    const Block habitBlock = block("habit", "habit", at("10:30", clockChangeDay), 5);
    addPlan({early, extended, skipped, habitBlock}, clockChangeDay);
    boot();

    // Ended early, across the hour that happens twice: 45 minutes really passed.
    setAt("01:45");
    store->startBlock("early");
    advanceMinutes(45);
    store->finishActive("completed");

    setAt("09:00");
    store->startBlock("extended");
    // Planned for 25 minutes and run for 40. The extension must show as an extension and as the
    // flow win, while the block counts the 40 minutes that passed.
    ASSERT_TRUE(store->extend());
    advanceMinutes(40);
    store->finishActive("completed");

    setAt("10:00");
    store->startBlock("skipped");
    advanceMinutes(5);
    // Skipping keeps the 5 minutes already spent but does not count the block as done.
    store->finishActive("skipped");

    store->logHabit(stretch.id, "tiny");

    const Task reopened = store->createTask({.title = "Call the bank"});
    store->setTaskDone(reopened.id, true);
    // Done and then undone comes to nothing, so the later task alone makes the tasks figure 1.
    store->setTaskDone(reopened.id, false);
    // The 25th hour of the day still belongs to it.
    setAt("23:30");
    const Task late = store->createTask({.title = "Water the plants"});
    store->setTaskDone(late.id, true);
    store->setReflection("Slow start, then \"flow\"");

    const DaySummary s = loadDaySummary(*repos, *repos->dayPlans.getByDate(clockChangeDay));
    // 45 + 40 + 5 minutes: the skipped block adds its time here, but not to the two blocks done.
    EXPECT_EQ(s.focusMinutes, 90);
    EXPECT_EQ(s.workBlocksDone, 2);
    ASSERT_EQ(s.projects.size(), 2u);
    EXPECT_EQ(s.projects[0].projectId, thesis.id);
    // The 45 and 40 minutes of the two Thesis blocks form one group, ahead of the 5 minutes that
    // have no project.
    EXPECT_EQ(s.projects[0].minutes, 85);
    EXPECT_EQ(s.projects[0].blocks, 2);
    EXPECT_EQ(s.projects[1].projectId, std::nullopt);
    EXPECT_EQ(s.projects[1].minutes, 5);
    EXPECT_EQ(s.projects[1].blocks, 0);
    EXPECT_THAT(s.habitsKept, ElementsAre(KeptHabit{stretch.id, "Stretch", "", "tiny"}));
    EXPECT_EQ(s.tasksDone, 1);
    EXPECT_EQ(s.extensions, 1);
    EXPECT_THAT(s.wins, ElementsAre(Win{"blocks", {{"count", 2}, {"minutes", 90}}},
                                    Win{"habitsWithTiny", {{"count", 1}, {"tiny", 1}}},
                                    Win{"tasks", {{"count", 1}}}, Win{"flow", {{"count", 1}}}));

    const auto month = loadMonthProgress(*repos, "2025-10");
    EXPECT_EQ(month, (std::map<std::string, DayProgress>{
                         {clockChangeDay, {clockChangeDay, 90, 2, 1, 1}}}));
    EXPECT_EQ(monthTotals(month), (MonthTotals{90, 1, 1, 1}));

    // The reflection holds a comma and quotes, so the field is put in quotes and each quote inside
    // is doubled. The three quotes at its end are one doubled quote and the closing one.
    EXPECT_EQ(buildHistoryCsv(*repos),
              "date,energy,focus_minutes,work_blocks_done,habits_kept,tiny_habits,"
              "breadcrumbs_saved,thoughts_captured,reflection\n"
              "2025-10-26,medium,90,2,1,1,0,0,\"Slow start, then \"\"flow\"\"\"\n");
}

} // namespace
} // namespace qm
