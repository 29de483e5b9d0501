/*
 * Runs the loaders for a day, a month and the recent days against a test database, checking their
 * figures and, for the day and the month, which tables they read. Those tests write through repos
 * and load through recorded, which wraps the same connection, so the recorder sees the loader's
 * statements and not the setup's. A changed number or order of queries therefore fails a test even
 * when the figures stay right.
 */
#include "model/time.h"
#include "planning/scoped_time_zone.h"
#include "report_records.h"
#include "reporting/report_loaders.h"
#include "storage/recording_connection.h"
#include "storage/storage_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm {
namespace {

using namespace qm::test;
using ::testing::ElementsAre;

// Repositories whose statements are recorded, on the in-memory database.
class ReportLoaderTest : public StorageTest {
protected:
    // Takes the word after the first FROM of each statement, so a table read by two statements is
    // listed twice. In "SELECT * FROM blocks WHERE" the match is at 8, the name starts at 14 and
    // the next space is at 20, which leaves six characters. Each recorded statement must contain a
    // FROM.
    std::vector<std::string> tablesRead() const {
        std::vector<std::string> tables;
        for (const auto& sql : recorder->statements) {
            const auto from = sql.find(" FROM ");
            tables.push_back(sql.substr(from + 6, sql.find(' ', from + 6) - from - 6));
        }
        return tables;
    }

    // Blocks from workBlock can share an id and point at a made-up plan, so both fields are
    // replaced. Date and index keep the ids unique as long as a date is used once per test.
    DayPlan planOn(const std::string& date, std::vector<Block> blocks = {}) {
        const DayPlan plan = repos.dayPlans.upsert(date, "medium", {});
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            blocks[i].id = plan.date + "-" + std::to_string(i);
            blocks[i].dayPlanId = plan.id;
        }
        repos.blocks.insertMany(blocks);
        return plan;
    }

    ScopedTimeZone zone{"Europe/Berlin"};
    // The order of these members matters: the recorder wraps conn, which the base class must have
    // set by now, and recorded is built from the recorder.
    std::shared_ptr<RecordingConnection> recorder = std::make_shared<RecordingConnection>(conn);
    Repositories recorded{recorder, options};
};

TEST_F(ReportLoaderTest, ADayOnTheLongClockChangeNightReadsItsTwentyFiveHours) {
    // Berlin falls back on 2025-10-26: that day lasts 25 hours.
    const std::string day = "2025-10-26";
    const Project archived = repos.projects.create({"Thesis", "#f00", "📚"});
    // An archived project and a paused habit must still appear in the summary with name and icon.
    repos.projects.archive(archived.id);
    const Habit paused = repos.habits.create({.name = "Walk", .icon = "🚶"});
    repos.habits.update(paused.id, {.active = false});
    // Belongs to the day before, so its 99 minutes must stay out of the 30 + 12 = 42 expected
    // below.
    Block inOtherPlan = workBlock("done", 99, archived.id);
    planOn("2025-10-25", {inOtherPlan});
    const DayPlan plan =
        planOn(day, {workBlock("done", 30, archived.id), workBlock("skipped", 12, std::nullopt)});
    repos.habitLogs.set(paused.id, day, "tiny");
    repos.habitLogs.set(paused.id, "2025-10-25", "full");
    // Only the middle three fall on the day. 23:30 comes 24.5 hours after that day's midnight, so
    // a fixed 24-hour window would miss it.
    const std::pair<std::string, std::string> stamps[] = {{"2025-10-25", "23:59"},
                                                          {day, "00:00"},
                                                          {day, "02:30"},
                                                          {day, "23:30"},
                                                          {"2025-10-27", "00:00"}};
    for (const auto& [date, clockTime] : stamps) {
        repos.events.append("breadcrumb_saved", Json::object(), clockTimeOn(date, clockTime));
    }
    repos.parking.create("a loose thought");
    repos.parking.create("another");

    const DaySummary s = loadDaySummary(recorded, plan);

    EXPECT_EQ(s.date, day);
    EXPECT_EQ(s.focusMinutes, 42);
    EXPECT_EQ(s.workBlocksDone, 1);
    ASSERT_EQ(s.projects.size(), 2u);
    EXPECT_EQ(s.projects[0], (ProjectFocus{archived.id, "Thesis", "#f00", "📚", 1, 30}));
    EXPECT_THAT(s.habitsKept, ElementsAre(KeptHabit{paused.id, "Walk", "🚶", "tiny"}));
    EXPECT_EQ(s.breadcrumbsSaved, 3);
    EXPECT_EQ(s.parkingToReview, 2);
    EXPECT_THAT(tablesRead(), ElementsAre("blocks", "projects", "habits", "habit_logs", "events",
                                          "parking_items"));
}

TEST_F(ReportLoaderTest, AMonthReadsItsPlansBlocksLogsAndTasksOnce) {
    // 2024 is a leap year: the logs must be read up to the 29th.
    const Habit walk = repos.habits.create({.name = "Walk"});
    planOn("2024-02-29", {workBlock("done", 95, std::nullopt)});
    planOn("2024-03-01", {workBlock("done", 25, std::nullopt)});
    planOn("2024-01-31", {workBlock("done", 25, std::nullopt)});
    repos.habitLogs.set(walk.id, "2024-02-29", "full");
    repos.habitLogs.set(walk.id, "2024-03-01", "full");
    // Completion times come from the clock, so it is moved before each update: to half an hour
    // before the month ends, then to the first instant after it, then to the last millisecond
    // before it starts.
    clock = clockTimeOn("2024-02-29", "23:30");
    const Task task = repos.tasks.create({.title = "Post the letter"});
    repos.tasks.update(task.id, {.done = true});
    clock = dayStart("2024-03-01");
    repos.tasks.update(repos.tasks.create({.title = "Next month"}).id, {.done = true});
    clock = dayStart("2024-02-01") - 1;
    repos.tasks.update(repos.tasks.create({.title = "Last month"}).id, {.done = true});

    const auto days = loadMonthProgress(recorded, "2024-02");

    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days.at("2024-02-29"), (DayProgress{"2024-02-29", 95, 1, 1, 1}));
    // One statement per table serves the whole month, not one per plan or day.
    EXPECT_THAT(tablesRead(), ElementsAre("day_plans", "blocks", "habit_logs", "tasks"));
}

TEST_F(ReportLoaderTest, AMonthWithoutPlansIsEmptyNotAnError) {
    planOn("2025-05-02", {workBlock("done", 25, std::nullopt)});
    const auto days = loadMonthProgress(recorded, "1999-12");
    EXPECT_TRUE(days.empty());
    // No plans, so no blocks to ask for.
    EXPECT_THAT(tablesRead(), ElementsAre("day_plans", "habit_logs", "tasks"));
    // This call comes after the table check, so nothing it reads can add to the recorded list.
    EXPECT_THROW(loadMonthProgress(recorded, "2025-3"), ParseError);
}

TEST_F(ReportLoaderTest, RecentDaysAreTheSixtyNewestPlansWithTheirSummaries) {
    // Day i gets i + 1 minutes, so the figure identifies the day: 61 on 2 March and 2 on 2
    // January, the last of the sixty. The plan added after the loop is the oldest by date, so
    // newest cannot mean created last.
    for (int i = 0; i < 61; ++i) {
        planOn(addDays("2025-01-01", i), {workBlock("done", i + 1, std::nullopt)});
    }
    repos.dayPlans.upsert("2024-12-31", "low", {});

    const auto days = loadRecentDays(repos);

    ASSERT_EQ(days.size(), 60u);
    EXPECT_EQ(days.front().plan.date, "2025-03-02");
    EXPECT_EQ(days.front().summary.focusMinutes, 61);
    EXPECT_EQ(days.back().plan.date, "2025-01-02");
    EXPECT_EQ(days.back().summary.focusMinutes, 2);
    for (const auto& d : days) {
        EXPECT_EQ(d.summary.date, d.plan.date);
    }
}

} // namespace
} // namespace qm
