// The Wins screen: a lived day's wins, focus bars and habits, today's and a past
// day's reflection line, quiet days, and days that have not happened yet.

#include "wins_fixture.h"

using namespace qm;
using qm::testing::minuteMs;
using qm::testing::WinsFixture;

namespace {

// Adds helpers to the shared fixture for reading button labels, counting reflection events and
// typing into the field. The tests set up a day through the store or the repositories, open the
// screen by its path, and check the items found by object name; those that save a line also check
// what was stored.
class WinsScreenTest : public WinsFixture {
protected:
    QString buttonText(const char* name) {
        // A button that never appears gives an empty string, so the caller's comparison fails with
        // a readable message instead of dereferencing null.
        QQuickItem* button = waitFor(name);
        return button ? button->property("text").toString() : QString();
    }
    int reflectedEventsFor(const std::string& planId) {
        int count = 0;
        for (const EventRecord& event : repos().events.listAll()) {
            // The comparison adds 0 or 1. The default "" lets an event without a planId be read
            // without throwing, and it cannot match a real plan's id.
            count += event.type == "day_reflected" && event.payload.value("planId", "") == planId;
        }
        return count;
    }
    // Replaces the field's content by clicking it for focus, clearing it, then sending one key
    // click per character, so the field's own input rules apply as they would for a user.
    // Characters pass through toLatin1, so the text must stay within Latin-1.
    void typeLine(const QString& text) {
        clickOn("reflectionField");
        QQuickItem* field = waitFor("reflectionField");
        field->setProperty("text", QString());
        for (const QChar c : text) {
            QTest::keyClick(ui->window(), c.toLatin1());
        }
        QTest::qWait(20);
    }
};

TEST_F(WinsScreenTest, ALivedDayShowsExactlyItsMinutesWinsAndHabits) {
    liveTheDay();
    go(QStringLiteral("/summary"));
    ASSERT_TRUE(waitFor("winsList"));

    EXPECT_EQ(textOf("pageTitle"), QStringLiteral("Today's wins"));
    // The whole list is compared, so an extra, missing or reordered win fails too. The 90 minutes
    // are the sum of the two focus rows below, 85 and 5.
    EXPECT_EQ(textsOf(QStringLiteral("win-")),
              QStringList({QStringLiteral("You finished 2 focus blocks (90 min)."),
                           QStringLiteral("You kept 1 habit, and tiny counts."),
                           QStringLiteral("You ticked off 1 task."),
                           QStringLiteral("You stayed in flow and extended 1 time.")}));
    EXPECT_EQ(waitFor("winsMascot")->property("pose").toString(), QStringLiteral("celebrate"));

    // Thesis holds the early and the extended block; the skipped one had no project.
    const auto rows = visibleNamed(QStringLiteral("focusRow-"));
    // Asserted rather than expected, because the lines below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->objectName(), QString::fromStdString("focusRow-" + thesis.id));
    EXPECT_EQ(rows[1]->objectName(), QStringLiteral("focusRow-open"));
    EXPECT_EQ(childNamed(rows[0], "focusName")->property("text").toString(),
              QStringLiteral("📘 Thesis"));
    EXPECT_EQ(childNamed(rows[1], "focusName")->property("text").toString(),
              QStringLiteral("🎯 Open focus"));
    EXPECT_EQ(childNamed(rows[0], "focusMinutes")->property("text").toString(),
              QStringLiteral("85 min"));
    EXPECT_EQ(childNamed(rows[1], "focusMinutes")->property("text").toString(),
              QStringLiteral("5 min"));
    QQuickItem* fullBar = childNamed(rows[0], "focusBar");
    QQuickItem* shortBar = childNamed(rows[1], "focusBar");
    // Bars are scaled to the longest row: 85 of 85 minutes fills the track, while 5 of 85 takes
    // about 6% of it. Half a pixel is allowed for rounding.
    EXPECT_NEAR(fullBar->width(), fullBar->parentItem()->width(), 0.5);
    EXPECT_NEAR(shortBar->width(), shortBar->parentItem()->width() * 5 / 85, 0.5);

    QQuickItem* chip = waitFor(("keptHabit-" + stretch.id).c_str());
    ASSERT_TRUE(chip);
    EXPECT_TRUE(childNamed(chip, "tinyBadge")->isVisible());
    EXPECT_TRUE(showing("winsCloseDay"));
    EXPECT_FALSE(showing("winsSortParking"));
}

TEST_F(WinsScreenTest, TodayFollowsTheStoreAndOffersToSortParkedThoughts) {
    const Project garden = addProject("Garden");
    // The plan's only block has not been started, so the day still counts as quiet although a plan
    // exists.
    store().savePlan("medium", {garden.id}, {workDraft(garden.id, now(), 25)}, 60);
    store().notifyListeners();
    go(QStringLiteral("/summary"));
    ASSERT_TRUE(waitFor("winsQuietTitle"));
    EXPECT_EQ(waitFor("winsMascot")->property("pose").toString(), QStringLiteral("shrug"));

    // The screen stays open from here on, with no second navigation, so the new wins can only
    // appear if it follows the store. Advancing the clock by 25 minutes before finishing gives the
    // block its length.
    store().startBlock();
    advance(25 * minuteMs);
    store().finishActive("completed");
    store().capture("Buy seeds");
    store().dismissMoment();
    store().notifyListeners();
    QTest::qWait(30);

    EXPECT_EQ(textsOf(QStringLiteral("win-")),
              QStringList({QStringLiteral("You finished 1 focus block (25 min)."),
                           QStringLiteral("You parked 1 stray thought instead of chasing it.")}));
    EXPECT_EQ(buttonText("winsSortParking"),
              QStringLiteral("1 parked thought to sort · Sort them →"));
    clickOn("winsSortParking");
    EXPECT_EQ(path(), QStringLiteral("/parking"));

    // A past day never offers it, open thoughts or not.
    planOn("2026-12-10");
    go(QStringLiteral("/summary/2026-12-10"));
    ASSERT_TRUE(waitFor("winsQuietTitle"));
    EXPECT_FALSE(showing("winsSortParking"));
    EXPECT_FALSE(showing("winsCloseDay"));
    EXPECT_TRUE(showing("winsCalendar"));
    clickOn("winsCalendar");
    EXPECT_EQ(path(), QStringLiteral("/calendar"));
}

TEST_F(WinsScreenTest, TodaysLineIsSavedTrimmedThroughTheStore) {
    const Project garden = addProject("Garden");
    store().savePlan("medium", {garden.id}, {workDraft(garden.id, now(), 25)}, 60);
    store().notifyListeners();
    go(QStringLiteral("/summary"));
    ASSERT_TRUE(waitFor("reflectionField"));
    EXPECT_EQ(buttonText("reflectionSave"), QStringLiteral("Save"));

    // The spaces at both ends tell the stored line, which is trimmed, from the field, which keeps
    // what was typed.
    typeLine(QStringLiteral("  Slow start  "));
    key(Qt::Key_Return);
    QTest::qWait(30);

    // Checks the store's state and the database row separately, since either could be updated
    // without the other.
    EXPECT_EQ(store().state().plan->reflection, "Slow start");
    EXPECT_EQ(repos().dayPlans.getByDate(store().state().today)->reflection, "Slow start");
    EXPECT_EQ(reflectedEventsFor(store().state().plan->id), 1);
    EXPECT_EQ(buttonText("reflectionSave"), QStringLiteral("Saved"));
    EXPECT_EQ(textOf("reflectionField"), QStringLiteral("  Slow start  "));
    // "Saved" is a passing label. The wait polls and ends as soon as "Save" returns; 2500 ms is
    // only the upper limit.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return buttonText("reflectionSave") == QStringLiteral("Save"); }, 2500));
}

TEST_F(WinsScreenTest, APastDaysLineIsStoredWithOneEventAndAtMostTwoHundredCharacters) {
    const DayPlan earlier = planOn("2026-12-10");
    // Written straight to the repository as the line to be replaced. The count of one event
    // further down also shows that this call records none.
    repos().dayPlans.setReflection(earlier.id, "Before");
    go(QStringLiteral("/summary/2026-12-10"));
    ASSERT_TRUE(waitFor("reflectionField"));
    EXPECT_EQ(textOf("pageTitle"), QStringLiteral("Wins for Thursday 10 December"));
    EXPECT_EQ(textOf("reflectionField"), QStringLiteral("Before"));
    EXPECT_TRUE(showing("winsQuietTitle"));

    // Of 205 typed characters the field keeps 200, so the limit holds during typing, before any
    // save.
    typeLine(QString(205, QLatin1Char('a')));
    EXPECT_EQ(textOf("reflectionField").size(), 200);
    // typeLine clears the 200 letters first, so only this sentence is saved, without its outer
    // spaces.
    typeLine(QStringLiteral(" Rainy, but I went out "));
    clickOn("reflectionSave");

    EXPECT_EQ(repos().dayPlans.get(earlier.id)->reflection, "Rainy, but I went out");
    EXPECT_EQ(reflectedEventsFor(earlier.id), 1);
    EXPECT_EQ(buttonText("reflectionSave"), QStringLiteral("Saved"));
    // Today's plan, had there been one, is left alone.
    EXPECT_FALSE(store().state().plan);
}

TEST_F(WinsScreenTest, AFailedSaveKeepsTheOldLineAndTheButtonAndSaysWhy) {
    struct Case {
        const char* address;
        const char* day;
    };
    // Covers today and a past day, each with the date used to look up its stored plan.
    const Case cases[] = {{"/summary", "2026-12-14"}, {"/summary/2026-12-10", "2026-12-10"}};
    const Project garden = addProject("Garden");
    store().savePlan("medium", {garden.id}, {workDraft(garden.id, now(), 25)}, 60);
    // Both "Kept" lines must be in place before the trigger exists, as it would refuse the event
    // of a later save.
    store().setReflection("Kept");
    const DayPlan earlier = planOn("2026-12-10");
    repos().dayPlans.setReflection(earlier.id, "Kept");
    // Makes every insert into events fail with a known message. ABORT undoes only the failing
    // statement, so an earlier change to the plan would survive unless the save is rolled back as
    // a whole. Being TEMP, the trigger lives only as long as this connection.
    repos().connection().execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON events "
                                 "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        go(QString::fromLatin1(c.address));
        ASSERT_TRUE(waitFor("reflectionField"));
        typeLine(QStringLiteral("Lost?"));
        clickOn("reflectionSave");

        EXPECT_EQ(repos().dayPlans.getByDate(c.day)->reflection, "Kept");
        EXPECT_EQ(buttonText("reflectionSave"), QStringLiteral("Save"));
        EXPECT_TRUE(day()->errorText().contains(QStringLiteral("disk is full")));
        // Without this, the second case could pass on the first one's message.
        day()->clearError();
        go(QStringLiteral("/"));
    }
    // The store's copy in memory must not run ahead of the refused write either.
    EXPECT_EQ(store().state().plan->reflection, "Kept");
}

// Days without a plan are quiet and have no line to write; so are days to come.
TEST_F(WinsScreenTest, DaysWithoutAPlanAreQuiet) {
    struct Case {
        const char* address;
        const char* title;
        bool closeDay;
    };
    // Today is reached both without a date and by its own date, and it alone offers to close the
    // day, even with no plan. The last address is no real date, so the title repeats it as written
    // instead of naming a weekday.
    const Case cases[] = {
        {"/summary", "Today's wins", true},
        {"/summary/2026-12-14", "Today's wins", true},
        {"/summary/2026-12-01", "Wins for Tuesday 1 December", false},
        {"/summary/2026-12-20", "Wins for Sunday 20 December", false},
        {"/summary/2026-13-40", "Wins for 2026-13-40", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        go(QString::fromLatin1(c.address));
        ASSERT_TRUE(waitFor("winsQuietTitle"));
        EXPECT_EQ(textOf("pageTitle"), QString::fromUtf8(c.title));
        EXPECT_EQ(textOf("winsQuietTitle"), QStringLiteral("A quiet day."));
        EXPECT_FALSE(showing("winsReflection"));
        EXPECT_FALSE(showing("winsProjects"));
        EXPECT_EQ(showing("winsCloseDay"), c.closeDay);
        go(QStringLiteral("/"));
    }
}

TEST_F(WinsScreenTest, AClosedDayNoLongerOffersToCloseIt) {
    const Project garden = addProject("Garden");
    store().savePlan("medium", {garden.id}, {workDraft(garden.id, now(), 25)}, 60);
    store().closeDay(std::nullopt, "");
    store().notifyListeners();
    go(QStringLiteral("/summary"));
    // Waiting for the calendar button proves the screen has loaded, so the missing close button is
    // not just a page that is still empty.
    ASSERT_TRUE(waitFor("winsCalendar"));
    EXPECT_FALSE(showing("winsCloseDay"));
}

} // namespace
