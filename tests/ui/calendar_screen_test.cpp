// The Calendar screen: heat fills and marks of a lived month, its totals,
// moving between months through the address, the shape of month grids, and
// days that have not happened yet.

#include "ui/review_types.h"
#include "wins_fixture.h"

using namespace qm;
using qm::testing::minuteMs;
using qm::testing::WinsFixture;

namespace {

// Drives the calendar screen in a running app and reads back what a user or a screen reader would
// get from it. Each test opens an address with go, finds a day's square by its object name, and
// checks its fill, marks and accessible name through the helpers here. The helpers read either the
// drawn items or, in cells, the value list behind them, so the grid can be checked on both levels.
// Tests that change the store call notifyListeners themselves and wait briefly before looking at
// the screen again.
class CalendarScreenTest : public WinsFixture {
protected:
    QQuickItem* square(const std::string& day) { return waitFor(("calendarDay-" + day).c_str()); }
    // Gives an empty string both when the named child is absent and when it is hidden, so a test
    // expecting an empty text accepts either.
    QString part(const std::string& day, const char* name) {
        QQuickItem* found = childNamed(square(day), name);
        return found && found->isVisible() ? found->property("text").toString() : QString();
    }
    // The -1 for a missing fill lies outside the real range of 0 to 1, so a square without its
    // fill item also fails the tests that expect a fill of 0.
    double fillAlpha(const std::string& day) {
        QQuickItem* fill = childNamed(square(day), "dayFill");
        return fill ? fill->property("color").value<QColor>().alphaF() : -1;
    }
    static QString accessibleName(QQuickItem* target) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(target);
        return face ? face->text(QAccessible::Name) : QString();
    }
    // Reads the values from the screen's month object and not from the drawn squares. That is what
    // lets a test count blanks by their position, since a blank cell has an empty date.
    QList<CalendarDayValue> cells() {
        QObject* month = item("screen")->property("month").value<QObject*>();
        return month ? month->property("cells").value<QList<CalendarDayValue>>()
                     : QList<CalendarDayValue>{};
    }
    // An address without a month parameter gives an empty string here, which the tests take to
    // mean the current month.
    QString monthQuery() const {
        return ui->app().router()->query().value(QStringLiteral("month")).toString();
    }
};

TEST_F(CalendarScreenTest, TheLivedDayFillsItsSquareWithItsMarksAndTotals) {
    // From here on the app's today is 25 October 2026, which is why the 26th counts as still to
    // come below. The tests that do not call this run on 14 December 2026.
    liveTheDay();
    go(QStringLiteral("/calendar"));
    ASSERT_TRUE(square(livedDay));

    EXPECT_EQ(textOf("calendarMonthTitle"), QStringLiteral("October 2026"));
    // 90 minutes is level 3 of 4: the coral covers 62%.
    EXPECT_NEAR(fillAlpha(livedDay), 0.62, 0.01);
    EXPECT_EQ(part(livedDay, "dayNumber"), QStringLiteral("25"));
    EXPECT_EQ(part(livedDay, "dayHabits"), QStringLiteral("🌱1"));
    EXPECT_EQ(part(livedDay, "dayTasks"), QStringLiteral("✓1"));
    EXPECT_EQ(accessibleName(square(livedDay)),
              QStringLiteral("Sunday 25 October, 1 h 30 min focus, 1 habit kept, 1 task done"));
    EXPECT_NEAR(fillAlpha("2026-10-24"), 0.0, 0.001);

    QStringList pills;
    // The names are compared as one list, so a pill too many, a missing one or a changed order
    // fails as well as a wrong text.
    for (QQuickItem* pill : visibleNamed(QStringLiteral("calendarTotal-"))) {
        pills.append(accessibleName(pill));
    }
    EXPECT_EQ(pills,
              QStringList({QStringLiteral("1 h 30 min focus"), QStringLiteral("1 day with focus"),
                           QStringLiteral("1 habit kept"), QStringLiteral("1 task done")}));

    // Tomorrow is dashed and leads nowhere.
    QQuickItem* tomorrow = square("2026-10-26");
    EXPECT_FALSE(tomorrow->isEnabled());
    EXPECT_TRUE(childNamed(tomorrow, "dayDashed")->isVisible());
    EXPECT_EQ(accessibleName(tomorrow), QStringLiteral("Monday 26 October"));
    ui->click(tomorrow);
    // A wrong navigation might only show once events have run, so the test waits before claiming
    // that the address stayed the same.
    QTest::qWait(30);
    EXPECT_EQ(path(), QStringLiteral("/calendar"));

    ui->click(square(livedDay));
    QTest::qWait(30);
    EXPECT_EQ(path(), QStringLiteral("/summary/2026-10-25"));
}

TEST_F(CalendarScreenTest, MovingBetweenMonthsReplacesTheAddress) {
    go(QStringLiteral("/calendar"));
    ASSERT_TRUE(waitFor("calendarMonthTitle"));
    EXPECT_EQ(textOf("calendarMonthTitle"), QStringLiteral("December 2026"));
    EXPECT_FALSE(showing("calendarThisMonth"));

    struct Move {
        const char* button;
        const char* query;
        const char* title;
    };
    // The moves build on each other: each starts in the month where the last one ended. The final
    // one jumps from October straight to December, and the current month is always written as an
    // address with no month in it.
    const Move moves[] = {
        {"calendarNext", "2027-01", "January 2027"},
        {"calendarPrevious", "", "December 2026"},
        {"calendarPrevious", "2026-11", "November 2026"},
        {"calendarPrevious", "2026-10", "October 2026"},
        {"calendarThisMonth", "", "December 2026"},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.button);
        clickOn(move.button);
        EXPECT_EQ(path(), QStringLiteral("/calendar"));
        EXPECT_EQ(monthQuery(), QString::fromLatin1(move.query));
        EXPECT_EQ(textOf("calendarMonthTitle"), QString::fromLatin1(move.title));
        // The button back to this month belongs to the other months only, so it must be visible
        // exactly when the address names a month.
        EXPECT_EQ(showing("calendarThisMonth"), move.query[0] != '\0');
    }
    // None of the moves was a new history entry.
    ui->app().router()->back();
    // Had the moves been added to the history, one step back from December would reach the October
    // address and the path would still be /calendar.
    EXPECT_EQ(path(), QStringLiteral("/"));
}

// The address picks the month; anything that is not YYYY-MM is this month.
TEST_F(CalendarScreenTest, MonthGridsStartOnMonday) {
    struct Case {
        const char* address;
        const char* title;
        int leadingBlanks;
        int weeks;
    };
    // Blanks plus days, rounded up to whole weeks, give the row count. November 2026 needs 6 + 30
    // = 36 cells and so 6 rows, while February 2024 needs 3 + 29 = 32 and so 5. The last two
    // addresses fall back to December 2026, with 1 + 31 = 32 cells in 5 rows.
    const Case cases[] = {
        {"/calendar?month=2026-11", "November 2026", 6, 6}, // the 1st is a Sunday
        {"/calendar?month=2027-02", "February 2027", 0, 4}, // 28 days from a Monday
        {"/calendar?month=2024-02", "February 2024", 3, 5}, // leap year
        {"/calendar?month=2025-3", "December 2026", 1, 5},
        {"/calendar?month=soon", "December 2026", 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        go(QString::fromLatin1(c.address));
        ASSERT_TRUE(waitFor("calendarMonthTitle"));
        EXPECT_EQ(textOf("calendarMonthTitle"), QString::fromLatin1(c.title));
        const QList<CalendarDayValue> grid = cells();
        EXPECT_EQ(grid.size(), c.weeks * 7);
        int blanks = 0;
        // Counts only the blanks before the 1st. The size check ends the loop if a grid holds
        // nothing but blanks.
        while (blanks < grid.size() && grid[blanks].date.isEmpty()) {
            ++blanks;
        }
        EXPECT_EQ(blanks, c.leadingBlanks);
        // Blanks after the last day are drawn too, so day squares and blanks together must fill
        // each row of seven.
        EXPECT_EQ(visibleNamed(QStringLiteral("calendarDay-")).size() +
                      visibleNamed(QStringLiteral("calendarBlank")).size(),
                  std::size_t(c.weeks * 7));
        // Goes home between cases, so each address is opened from another page and not from the
        // previous month.
        go(QStringLiteral("/"));
    }
}

TEST_F(CalendarScreenTest, AMonthWithNothingShowsEmptySquaresAndNoTotals) {
    go(QStringLiteral("/calendar?month=2026-11"));
    ASSERT_TRUE(square("2026-11-30"));
    EXPECT_FALSE(showing("calendarTotals"));
    for (QQuickItem* day : visibleNamed(QStringLiteral("calendarDay-"))) {
        SCOPED_TRACE(day->objectName().toStdString());
        // Drops the 12 characters of "calendarDay-", so "calendarDay-2026-11-30" becomes the key
        // "2026-11-30" that the helpers expect.
        const std::string key = day->objectName().mid(12).toStdString();
        EXPECT_NEAR(fillAlpha(key), 0.0, 0.001);
        EXPECT_EQ(part(key, "dayHabits"), QString());
        EXPECT_EQ(part(key, "dayTasks"), QString());
        EXPECT_TRUE(day->isEnabled()); // past days still lead to their wins
    }
}

TEST_F(CalendarScreenTest, TodaysSquareFollowsTheStore) {
    const std::string today = store().state().today;
    go(QStringLiteral("/calendar"));
    ASSERT_TRUE(square(today));
    EXPECT_NEAR(fillAlpha(today), 0.0, 0.001);

    // Only a task done: a mark and no fill, still a link.
    const Task task = store().createTask({std::nullopt, "Renew passport", "today"});
    store().setTaskDone(task.id, true);
    store().notifyListeners();
    QTest::qWait(30);
    EXPECT_EQ(part(today, "dayTasks"), QStringLiteral("✓1"));
    EXPECT_NEAR(fillAlpha(today), 0.0, 0.001);
    EXPECT_TRUE(square(today)->isEnabled());

    const Project garden = addProject("Garden");
    // The plan holds one 30 minute block starting now. The focus time comes from moving the clock
    // between startBlock and finishActive, so the order of these calls decides the figure.
    store().savePlan("medium", {garden.id}, {workDraft(garden.id, now(), 30)}, 60);
    store().startBlock();
    advance(30 * minuteMs);
    store().finishActive("completed");
    store().dismissMoment();
    store().notifyListeners();
    QTest::qWait(30);
    // 30 minutes give a fill of 0.38, a lighter one than the 0.62 that 90 minutes give on the
    // lived day.
    EXPECT_NEAR(fillAlpha(today), 0.38, 0.01);
    EXPECT_EQ(accessibleName(square(today)),
              QStringLiteral("Monday 14 December, 30 min focus, 1 task done"));
    // Progress made today must not open tomorrow's square.
    EXPECT_FALSE(square("2026-12-15")->isEnabled());
}

TEST_F(CalendarScreenTest, ListViewLeadsToHistory) {
    go(QStringLiteral("/calendar"));
    clickOn("calendarListView");
    EXPECT_EQ(path(), QStringLiteral("/history"));
}

} // namespace
