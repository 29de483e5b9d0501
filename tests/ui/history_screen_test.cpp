// The History screen: the 60 most recent planned days, newest first, each bar
// measured against the longest day, each row leading to that day's wins.

#include "wins_fixture.h"

using namespace qm;
using qm::testing::minuteMs;
using qm::testing::WinsFixture;

namespace {

// Fills the store with planned days, opens the history page and reads it back through object
// names. A row is found by its ISO date and its parts as named children of that row, so the
// helpers see what QML has built, not what the store holds. The tests cover the full list, a day
// with habits, the empty page and opening a day by mouse or keyboard.
class HistoryScreenTest : public WinsFixture {
protected:
    QQuickItem* row(const std::string& day) { return item(("historyDay-" + day).c_str()); }
    // A part that is absent gives a null string, which QString treats as equal to an empty one;
    // the check for a day without habits relies on this.
    QString rowText(const std::string& day, const char* part) {
        QQuickItem* found = childNamed(row(day), part);
        return found ? found->property("text").toString() : QString();
    }
    // The part of its parent's width that the bar fills, from 0 to 1. A missing bar gives -1,
    // which is outside the tolerance even where 0 is expected.
    double barShare(const std::string& day) {
        QQuickItem* bar = childNamed(row(day), "historyBar");
        return bar ? bar->width() / bar->parentItem()->width() : -1;
    }
};

TEST_F(HistoryScreenTest, ListsTheSixtyMostRecentDaysNewestFirst) {
    // One day more than the list holds: i = 0 is 1 October, i = 30 is 31 October and i = 60 is 30
    // November, so 1 October is the one left out.
    std::string day = "2026-10-01";
    for (int i = 0; i < 61; ++i) {
        // Has to be tested before the multiples of three, as 30 is one of them and would get 30
        // minutes instead of 120.
        if (i == 30) {
            workedOn(day, 120);
        } else if (i % 3 == 0) {
            workedOn(day, 30);
        } else {
            planOn(day);
        }
        day = addDays(day, 1);
    }
    go(QStringLiteral("/history"));
    ASSERT_TRUE(waitFor("historyList"));

    EXPECT_EQ(textOf("pageTitle"), QStringLiteral("Past days"));
    const auto rows = visibleNamed(QStringLiteral("historyDay-"));
    // Ends the test on a wrong count, because front() and back() below need a list with rows in
    // it.
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_EQ(rows.front()->objectName(), QStringLiteral("historyDay-2026-11-30"));
    EXPECT_EQ(rows.back()->objectName(), QStringLiteral("historyDay-2026-10-02"));
    EXPECT_FALSE(row("2026-10-01"));

    EXPECT_EQ(rowText("2026-10-31", "historyLabel"), QStringLiteral("Sat 31 Oct"));
    EXPECT_EQ(rowText("2026-10-31", "historyMinutes"), QStringLiteral("120 min"));
    EXPECT_NEAR(barShare("2026-10-31"), 1.0, 0.01);
    EXPECT_EQ(rowText("2026-10-04", "historyMinutes"), QStringLiteral("30 min"));
    // 4 October is i = 3, so it has 30 minutes: 30 / 120 = 0.25 of the longest day.
    EXPECT_NEAR(barShare("2026-10-04"), 0.25, 0.01);
    EXPECT_EQ(rowText("2026-10-02", "historyMinutes"), QStringLiteral("0 min"));
    EXPECT_NEAR(barShare("2026-10-02"), 0.0, 0.001);
    EXPECT_EQ(rowText("2026-10-02", "historyHabits"), QString());

    ui->click(row("2026-11-27"));
    QTest::qWait(30);
    EXPECT_EQ(path(), QStringLiteral("/summary/2026-11-27"));
    ASSERT_TRUE(waitFor("winsList"));
    EXPECT_EQ(textOf("pageTitle"), QStringLiteral("Wins for Friday 27 November"));
}

TEST_F(HistoryScreenTest, TheLivedDayShowsItsMinutesAndHabits) {
    liveTheDay();
    go(QStringLiteral("/history"));
    ASSERT_TRUE(waitFor("historyList"));
    EXPECT_EQ(rowText(livedDay, "historyLabel"), QStringLiteral("Sun 25 Oct"));
    EXPECT_EQ(rowText(livedDay, "historyMinutes"), QStringLiteral("90 min"));
    EXPECT_EQ(rowText(livedDay, "historyHabits"), QStringLiteral("🌱 1"));
    // The longest day sets the scale, so 90 minutes fill the whole bar here.
    EXPECT_NEAR(barShare(livedDay), 1.0, 0.01);
}

TEST_F(HistoryScreenTest, WithoutPlansSaysSoInsteadOfAList) {
    go(QStringLiteral("/history"));
    ASSERT_TRUE(waitFor("historyEmpty"));
    EXPECT_FALSE(showing("historyList"));
}

TEST_F(HistoryScreenTest, KeyboardOpensADay) {
    planOn("2026-12-01");
    go(QStringLiteral("/history"));
    QQuickItem* first = waitFor("historyDay-2026-12-01");
    ASSERT_TRUE(first);
    // Gives the row the focus as tabbing to it would, so the Return key below goes to that row.
    first->forceActiveFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    QTest::qWait(30);
    EXPECT_EQ(path(), QStringLiteral("/summary/2026-12-01"));
}

} // namespace
