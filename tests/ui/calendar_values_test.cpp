// What the Calendar and Wins screens are given to show: month totals as pills,
// day labels with their figures, and titles for any address.

#include "ui/review_values.h"

#include <gtest/gtest.h>

using namespace qm;

namespace {

// Checks the functions that turn stored figures into the texts and cells of the Calendar and Wins
// screens, with no window or store involved. Totals go in as numbers and come out as pills, a
// month with its progress map comes out as a list of cells, and addresses come out as titles.
TEST(CalendarValues, TotalsShowOnlyWhatIsAboveZeroInTheirOrder) {
    struct Case {
        MonthTotals totals;
        QStringList pills;
    };
    // The four numbers are focus minutes, days with focus, habits kept and tasks done. The first
    // case has 125 minutes, shown as 2 h 5 min, and its zero habits leave no pill behind.
    const Case cases[] = {
        {{125, 2, 0, 3},
         {QStringLiteral("2 h 5 min focus"), QStringLiteral("2 days with focus"),
          QStringLiteral("3 tasks done")}},
        {{0, 0, 1, 0}, {QStringLiteral("1 habit kept")}},
        {{45, 1, 2, 1},
         {QStringLiteral("45 min focus"), QStringLiteral("1 day with focus"),
          QStringLiteral("2 habits kept"), QStringLiteral("1 task done")}},
        {{0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pills.join(" | ").toStdString());
        EXPECT_EQ(monthTotalsValue(c.totals).pills, c.pills);
    }
}

TEST(CalendarValues, EachSquareNamesItsDayAndFiguresButDaysToComeOnlyTheirDate) {
    // After the date come focus minutes, fill level, habits kept and tasks done, as the labels
    // expected below show.
    const std::map<std::string, DayProgress> progress = {
        {"2026-12-01", {"2026-12-01", 180, 4, 2, 0}},
        {"2026-12-02", {"2026-12-02", 0, 0, 0, 3}},
        // Figures on a day to come (a clock set back) are not shown.
        {"2026-12-20", {"2026-12-20", 29, 1, 1, 1}},
    };
    const QList<CalendarDayValue> cells = calendarCells("2026-12", progress, "2026-12-14");
    // The grid is 1 blank, 31 days and 3 blanks. The size is asserted because the code below reads
    // cells by index and must not run past the end.
    ASSERT_EQ(cells.size(), 35);
    EXPECT_TRUE(cells[0].date.isEmpty()); // 1 December is a Tuesday

    struct Expected {
        int index;
        const char* label;
        int level;
        bool isToday;
        bool future;
    };
    // With a single leading blank, the index equals the day of the month. Day 20 has figures and
    // level 1 in the map, yet as a future day it must show level 0 and its bare date.
    const Expected expected[] = {
        {1, "Tuesday 1 December, 3 h focus, 2 habits kept", 4, false, false},
        {2, "Wednesday 2 December, 3 tasks done", 0, false, false},
        {14, "Monday 14 December", 0, true, false},
        {15, "Tuesday 15 December", 0, false, true},
        {20, "Sunday 20 December", 0, false, true},
    };
    for (const Expected& e : expected) {
        const CalendarDayValue& cell = cells[e.index];
        SCOPED_TRACE(cell.date.toStdString());
        EXPECT_EQ(cell.label, QString::fromUtf8(e.label));
        EXPECT_EQ(cell.level, e.level);
        EXPECT_EQ(cell.isToday, e.isToday);
        EXPECT_EQ(cell.future, e.future);
    }
    EXPECT_EQ(weekdayHeader(), QStringList({"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
    EXPECT_EQ(monthTitle("2027-02"), QStringLiteral("February 2027"));
}

TEST(CalendarValues, WinsTitlesForTodayAPastDayAndAnAddressThatIsNoDay) {
    EXPECT_EQ(winsTitle("2026-12-14", true), QStringLiteral("Today's wins"));
    EXPECT_EQ(winsTitle("2026-02-28", false), QStringLiteral("Wins for Saturday 28 February"));
    // February has no 30th, so the text from the address is shown as it came and is not moved on
    // to a day in March.
    EXPECT_EQ(winsTitle("2026-02-30", false), QStringLiteral("Wins for 2026-02-30"));
    EXPECT_EQ(winsTitle("yesterday", false), QStringLiteral("Wins for yesterday"));
}

} // namespace
