// Saves the Today screen and the session planner dialog in their states, in
// light and dark, for people to look at (build*/screenshots/today-*.png).

#include "day_fixture.h"
#include "planning/block_draft.h"

namespace qm::testing {
namespace {

// Takes one app through a day in order (idle, planned, running, over) and saves a light and a dark
// picture at each stop. State changes go through the store, then a trip to /tasks and back to /
// builds Today again. Each test waits for the item that proves the state before it calls shoot.
// The stages of the first test build on one another, so their order matters.
constexpr std::int64_t minute = 60'000;

class TodayScreenshots : public DayFixture {
protected:
    void shoot(const QString& name) {
        for (const char* theme : {"light", "dark"}) {
            store().updateSettings({{"theme", theme}});
            QTest::qWait(60);
            ui->screenshot(name + "-" + QString::fromLatin1(theme));
        }
        // Leaves the light theme behind, so whatever follows starts from the same look.
        store().updateSettings({{"theme", "light"}});
    }
};

TEST_F(TodayScreenshots, EveryCard) {
    shoot("today-ready");

    fillTheDay("Website");
    go("/tasks");
    go("/");
    ASSERT_TRUE(waitFor("todayNextUp"));
    shoot("today-nextup");

    store().startBlock();
    advance(12 * minute);
    go("/tasks");
    go("/");
    ASSERT_TRUE(waitFor("todayInProgress"));
    shoot("today-inprogress");

    ui->window()->resize(420, 760);
    QTest::qWait(60);
    shoot("today-inprogress-narrow");
    // Later pictures use the same window, so the usual width has to come back.
    ui->window()->resize(1100, 760);

    store().finishActive("completed", std::string("Next: the Lisbon example"));
    setNow(dayFixtureStart + 9 * 60 * minute); // 18:00
    go("/tasks");
    go("/");
    ASSERT_TRUE(waitFor("todayDayEnd"));
    shoot("today-dayend");

    store().openSessionPrompt();
    store().notifyListeners();
    ASSERT_TRUE(waitFor("sessionPlannerDialog"));
    QTest::qWait(300);
    shoot("session-dialog-continue");
    clickOn("choice-new");
    clickOn("lengthCustom");
    QQuickItem* field = waitFor("customLength");
    // typeText would otherwise add to the minutes the field is already filled with.
    field->setProperty("text", QString());
    typeText("an hour or so");
    shoot("session-dialog-unclear");
}

TEST_F(TodayScreenshots, DialogOnAFreshDay) {
    addProject("Write the book");
    store().openSessionPrompt();
    store().notifyListeners();
    ASSERT_TRUE(waitFor("sessionPlannerDialog"));
    QTest::qWait(300);
    shoot("session-dialog-new");
}

} // namespace
} // namespace qm::testing
