/*
 * Checks the counting behind a month, the choice of month, the heat levels and the day labels, on
 * records built in memory without a database. Blocks get their date from their plan, habit logs
 * carry their own, and a task's completion instant is turned into a local day, which is why the
 * counting runs under Berlin time. Rows that count are mixed with rows that must be ignored, so a
 * wrong filter changes an expected number.
 */
#include "model/time.h"
#include "planning/scoped_time_zone.h"
#include "report_records.h"
#include "reporting/day_labels.h"
#include "reporting/month_progress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm {
namespace {

using namespace qm::test;

DayPlan plan(const std::string& id, const std::string& date) {
    DayPlan p;
    p.id = id;
    p.date = date;
    return p;
}

// done and doneAt are set separately, so a case can give a completion time to a task that is not
// done. A task that is not live just gets a deletedAt.
Task doneTask(std::optional<Instant> doneAt, bool done = true, bool live = true,
              std::optional<std::string> projectId = std::nullopt) {
    Task t;
    t.done = done;
    t.doneAt = doneAt;
    t.projectId = std::move(projectId);
    if (!live) {
        t.deletedAt = 1;
    }
    return t;
}

// Keyed by date to match what summariseMonth returns; a repeated date would replace the earlier
// entry.
std::map<std::string, DayProgress> progress(std::initializer_list<DayProgress> days) {
    std::map<std::string, DayProgress> out;
    for (const auto& d : days) {
        out[d.date] = d;
    }
    return out;
}

class MonthProgressTest : public BerlinTime {};

TEST_F(MonthProgressTest, CountsEachDayOfTheMonthFromItsSources) {
    const std::vector<DayPlan> plans = {plan("p3", "2025-03-03"), plan("p31", "2025-03-31"),
                                        plan("feb", "2025-02-28"), plan("apr", "2025-04-01"),
                                        plan("skips", "2025-03-05")};
    // Done and skipped work blocks add minutes, so 3 March gets 25 + 10 = 35 with one block done.
    // Planned, habit and deleted blocks add nothing, nor does a block whose plan is not in the
    // list. The last two are skipped with zero or no minutes, so 5 March gets no entry.
    const std::vector<Block> blocks = {
        workBlock("done", 25, "A", "p3"),
        workBlock("skipped", 10, std::nullopt, "p3"),
        workBlock("planned", 40, "A", "p3"),
        otherBlock("habit", "done", 10, "p3"),
        deleted(workBlock("done", 60, "A", "p3")),
        workBlock("done", 180, "A", "p31"),
        workBlock("done", 25, "A", "feb"),
        workBlock("done", 25, "A", "apr"),
        workBlock("done", 25, "A", "no-such-plan"),
        workBlock("skipped", 0, "A", "skips"),
        workBlock("skipped", std::nullopt, "A", "skips"),
    };
    // The last log has only a month as its date. It shares the prefix 2025-03 but names no day, so
    // it must not be counted.
    const std::vector<HabitLog> logs = {
        habitLog("h1", "2025-03-03", "full"),
        habitLog("h2", "2025-03-03", "tiny"),
        habitLog("h3", "2025-03-03", "skipped"),
        // Changed later the same day: the last log decides.
        habitLog("h4", "2025-03-10", "full"),
        habitLog("h4", "2025-03-10", "skipped"),
        habitLog("h5", "2025-03-11", "skipped"),
        habitLog("h5", "2025-03-11", "tiny"),
        // A habit that no longer exists still counts.
        habitLog("deleted-habit", "2025-03-12", "full"),
        [] {
            auto l = habitLog("h1", "2025-03-13", "full");
            l.deletedAt = 9;
            return l;
        }(),
        habitLog("h1", "2025-04-01", "full"),
        habitLog("h1", "2025-03", "full"),
    };
    // 00:10 on 1 April in Berlin is 22:10 UTC on 31 March, so counting by UTC days would put that
    // task in the wrong month. The two tasks on 4 March, one not done and one deleted, leave that
    // day without an entry.
    const std::vector<Task> tasks = {
        // 23:30 on the 31st is still March, local time.
        doneTask(clockTimeOn("2025-03-31", "23:30")),
        doneTask(clockTimeOn("2025-04-01", "00:10")),
        doneTask(clockTimeOn("2025-03-03", "12:00"), true, true, std::string("A")),
        doneTask(clockTimeOn("2025-03-03", "13:00")),
        doneTask(clockTimeOn("2025-03-04", "12:00"), false),
        doneTask(clockTimeOn("2025-03-04", "12:00"), true, false),
        doneTask(std::nullopt),
    };

    const auto days = summariseMonth("2025-03", plans, blocks, logs, tasks);
    EXPECT_EQ(days, progress({
                        {"2025-03-03", 35, 1, 2, 2},
                        {"2025-03-11", 0, 0, 1, 0},
                        {"2025-03-12", 0, 0, 1, 0},
                        {"2025-03-31", 180, 1, 0, 1},
                    }));
    // The sums are 35 + 180 minutes, 1 + 1 blocks, 2 + 1 + 1 habits and 2 + 1 tasks.
    EXPECT_EQ(monthTotals(days), (MonthTotals{215, 2, 4, 3}));
}

TEST_F(MonthProgressTest, AnEmptyMonthHasNoDaysAndZeroTotals) {
    // The planned block has minutes recorded, yet a day with nothing done gets no entry, not one
    // full of zeros.
    const auto days = summariseMonth("2025-03", {plan("p", "2025-03-01")},
                                     {workBlock("planned", 25, "A", "p")}, {}, {});
    EXPECT_TRUE(days.empty());
    EXPECT_EQ(monthTotals(days), MonthTotals{});
}

TEST(ShownMonth, TakesOnlyAWholeMonthFromTheAddress) {
    // Text that is not four digits, a hyphen and a month from 01 to 12 falls back to the month of
    // the given day. That includes a full date and full-width digits.
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {std::nullopt, "2025-03"}, {"2025-11", "2025-11"},     {"1999-01", "1999-01"},
        {"2025-3", "2025-03"},     {"2025-13", "2025-03"},     {"2025-00", "2025-03"},
        {"25-03", "2025-03"},      {"2025-03-01", "2025-03"},  {"", "2025-03"},
        {"2025/03", "2025-03"},    {"２０２５-03", "2025-03"},
    };
    for (const auto& [query, month] : cases) {
        EXPECT_EQ(shownMonth(query, "2025-03-14"), month) << query.value_or("(none)");
    }
}

TEST(FocusLevel, FollowsTheHeatScaleBoundaries) {
    // Both sides of each boundary are tested: levels 1 to 4 start at 1, 30, 90 and 180 minutes,
    // and negative minutes give level 0.
    const std::pair<std::int64_t, int> cases[] = {{-5, 0}, {0, 0},  {1, 1},   {29, 1},  {30, 2},
                                                  {89, 2}, {90, 3}, {179, 3}, {180, 4}, {600, 4}};
    for (const auto& [minutes, level] : cases) {
        EXPECT_EQ(focusLevel(minutes), level) << minutes;
    }
    const double coverage[] = {0, 0.18, 0.38, 0.62, 0.88};
    for (int level = 0; level <= 4; ++level) {
        EXPECT_DOUBLE_EQ(focusLevelCoverage(level), coverage[level]) << level;
    }
}

class DayLabelTest : public BerlinTime {};

TEST_F(DayLabelTest, NamesTheCalendarDateInBothStyles) {
    struct Case {
        const char* key;
        const char* full;
        const char* abbreviated;
    };
    const Case cases[] = {
        {"2026-01-05", "Monday 5 January", "Mon 5 Jan"},
        {"2026-01-11", "Sunday 11 January", "Sun 11 Jan"},
        // Both clock-change days keep their own weekday.
        {"2025-03-30", "Sunday 30 March", "Sun 30 Mar"},
        {"2025-10-26", "Sunday 26 October", "Sun 26 Oct"},
        {"2024-02-29", "Thursday 29 February", "Thu 29 Feb"},
        {"2025-12-31", "Wednesday 31 December", "Wed 31 Dec"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatDayLabel(c.key, DayLabelStyle::full), c.full);
        EXPECT_EQ(formatDayLabel(c.key, DayLabelStyle::abbreviated), c.abbreviated);
    }
}

TEST_F(DayLabelTest, RefusesWhatIsNotADay) {
    // The right shape is not enough: 2025 has no 29 February and April has no 31st.
    for (const char* bad : {"2025-3-01", "2025-13-01", "2025-00-10", "2025-02-29", "2025-04-31",
                            "2025-04-00", "yesterday", ""}) {
        EXPECT_THROW(formatDayLabel(bad, DayLabelStyle::full), ParseError) << bad;
    }
}

TEST_F(DayLabelTest, TakesTheNamesItIsGiven) {
    // Weekday 1 is Monday and month 0 is January. Names that are not replaced stay English.
    CalendarNames german = englishCalendarNames();
    german.weekdays[1] = "Montag";
    german.months[0] = "Januar";
    EXPECT_EQ(formatDayLabel("2026-01-05", DayLabelStyle::full, german), "Montag 5 Januar");
}

} // namespace
} // namespace qm
