// Saves the Today screen and the session planner dialog in their states, in
// light and dark, for people to look at (build*/screenshots/today-*.png).

#include "day_fixture.h"
#include "planning/block_draft.h"

namespace qm::testing {
namespace {

constexpr std::int64_t minute = 60'000;

class TodayScreenshots : public DayFixture {
protected:
    void shoot(const QString& name) {
        for (const char* theme : {"light", "dark"}) {
            store().updateSettings({{"theme", theme}});
            QTest::qWait(60);
            ui->screenshot(name + "-" + QString::fromLatin1(theme));
        }
        store().updateSettings({{"theme", "light"}});
    }
    void fillTheDay() {
        const Project book = addProject(
            "Write the book", "Halfway through chapter 3's intro.\nNext: the Lisbon example.");
        const Project site = addProject("Website");
        NewHabit stretch;
        stretch.name = "Stretch";
        stretch.icon = "🧘";
        stretch.tinyVersion = "One shoulder roll";
        stretch.defaultMinutes = 5;
        const Habit habit = store().createHabit(stretch);
        NewHabit evening;
        evening.name = "Evening candle";
        evening.icon = "🕯️";
        evening.type = "fixed";
        evening.fixedTime = "20:00";
        evening.defaultMinutes = 15;
        store().createHabit(evening);
        for (const char* title : {"Renew passport", "Email Sam about the invoice",
                                  "Water the plants", "Book the dentist"}) {
            store().createTask({std::nullopt, title, "today"});
        }
        store().capture("Look up train times");
        store().capture("Buy oat milk");
        store().savePlan("medium", {book.id, site.id},
                         {workDraft(book.id, now(), 40), habitDraft(habit, now() + 40 * minute),
                          workDraft(site.id, now() + 45 * minute, 40),
                          breakDraft("break", now() + 85 * minute, 5)},
                         90);
        store().notifyListeners();
        QTest::qWait(30);
    }
};

TEST_F(TodayScreenshots, EveryCard) {
    shoot("today-ready");

    fillTheDay();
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
