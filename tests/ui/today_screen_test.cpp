// The Today screen on a fake clock: which card shows when, the day-end card,
// the greeting, and the tasks panel.

#include "day_fixture.h"
#include "planning/block_draft.h"

#include <QSignalSpy>

namespace qm::testing {
namespace {

// Drives the Today screen through real clicks and keys, then reads back the visible texts, the
// route and the store's state. When a test changes the store itself, it calls notifyListeners or
// navigates before it reads the screen. Time moves only through setNow and advance, so a long gap
// or a whole night costs no waiting. The arithmetic below takes dayFixtureStart as 09:00, and the
// tests count in minutes from there.
constexpr std::int64_t minute = 60'000;

class TodayScreen : public DayFixture {
protected:
    // A saved session of two work blocks on the given project, starting now.
    void planTwoBlocks(const std::string& projectId) {
        // The second block starts where the first ends, at now() + 25 minutes, so the two run back
        // to back and fill the 50 minutes passed to savePlan.
        const std::vector<BlockDraft> drafts = {workDraft(projectId, now(), 25),
                                                workDraft(projectId, now() + 25 * minute, 25)};
        store().savePlan("medium", {projectId}, drafts, 50);
        store().notifyListeners();
        // Runs the event loop for 30 ms of real time so the screen can take in the new plan; the
        // fake clock is not advanced by this.
        QTest::qWait(30);
    }
    QString readyTitle() { return textOf("todayReadyTitle"); }
};

TEST_F(TodayScreen, ReadyCardWithoutAPlanInvitesAStartAndHidesTheRotation) {
    EXPECT_EQ(readyTitle(), "Ready when you are.");
    EXPECT_EQ(textOf("todayReadyBody"),
              "Pick how long you have. The app lays out work, tasks and habits to fit.");
    EXPECT_EQ(textOf("todayStartSession"), "Start a session");
    EXPECT_FALSE(item("todayRotation"));
    EXPECT_FALSE(item("todayEditPlan"));
    // The Return key below names no target: it works because the start button already holds the
    // focus.
    EXPECT_TRUE(item("todayStartSession")->hasActiveFocus());

    key(Qt::Key_Return);
    EXPECT_TRUE(store().state().sessionPromptOpen) << "Start a session opens the planner dialog";
    // Closed through the store, because the next click is meant for the screen behind the dialog.
    store().closeSessionPrompt();
    store().notifyListeners();

    clickOn("todayPlanFirst");
    // The address includes the query, so this also checks that the planner is asked for a new
    // plan.
    EXPECT_EQ(ui->app().router()->address(), "/plan?new=1");
}

TEST_F(TodayScreen, NowCardFollowsTheSession) {
    const Project book = addProject("Book", "Chapter 3, the Lisbon example");
    planTwoBlocks(book.id);

    // Live session with a next block: the next-up card with the breadcrumb.
    ASSERT_TRUE(waitFor("todayNextUp"));
    // The step given to addProject above comes back here as the text of the next block's step.
    EXPECT_EQ(textOf("nextStepText"), "Chapter 3, the Lisbon example");
    EXPECT_EQ(textOf("todayStarter"), "Just 5 minutes");
    EXPECT_EQ(countVisible(item("todayRotation"), "blockRow"), 2);

    clickOn("todayStartNext");
    EXPECT_EQ(path(), "/focus") << "starting follows the block to the timer";
    // An assertion that stops the test: everything below needs a running block.
    ASSERT_TRUE(store().state().active);

    // While it runs: the in-progress card.
    go("/");
    ASSERT_TRUE(waitFor("todayInProgress"));
    EXPECT_EQ(textOf("todayActiveLeft"), "25 minutes left");
    // 10:30 gone of 25:00 leaves 14:30, which the card shows as 15 minutes.
    advance(10 * minute + 30'000);
    EXPECT_EQ(textOf("todayActiveLeft"), "15 minutes left") << "rounded up";
    // Now 25:30 have passed, 30 seconds over. The block does not end by itself: the card stays and
    // says so until finishActive is called.
    advance(15 * minute);
    EXPECT_EQ(textOf("todayActiveLeft"), "Ding! Time's up.");

    // Finished, and a long gap after it: welcome back.
    store().finishActive("completed");
    // The clock now stands 56.5 minutes after planning, past the second block's planned end at 50,
    // so that block counts as waiting from earlier rather than as next.
    advance(31 * minute);
    go("/");
    EXPECT_EQ(readyTitle(), "Welcome back.");
    EXPECT_EQ(textOf("todayReadyBody"),
              "1 block is still waiting from earlier. Pick up where you left off, or start fresh.");
    EXPECT_EQ(textOf("todayStartSession"), "Start a session");

    // Every block done or skipped: session done.
    store().skipPlanned(store().state().blocks->back().id);
    store().notifyListeners();
    QTest::qWait(30);
    EXPECT_EQ(readyTitle(), "Session done. Lovely work.");
    EXPECT_EQ(textOf("todayReadyBody"),
              "Start another session whenever you're ready, or call it a day.");
    EXPECT_EQ(textOf("todayStartSession"), "Start another session");
}

TEST_F(TodayScreen, QuickTasksBlockAsNextShowsThatThereIsNoNextStep) {
    // A block without a project has nowhere to take a next step from, so the card must show its
    // fallback sentence instead of an empty line.
    const std::vector<BlockDraft> drafts = {workDraft(std::nullopt, now(), 25, "tasks")};
    store().savePlan("medium", {}, drafts, 25);
    store().notifyListeners();
    ASSERT_TRUE(waitFor("todayNextUp"));
    EXPECT_EQ(textOf("nextStepText"),
              "No next step yet. You'll write one at the end of the block.");
}

TEST_F(TodayScreen, StartWithProjectFromLastNightLeadsTheReadyCard) {
    const Project book = addProject("Book", "Draft the intro");
    // Closing the day stores both the project to start with and its step; the card reads them back
    // the next day.
    store().closeDay(book.id, "Draft the intro");
    store().notifyListeners();
    // The next morning.
    setNow(now() + 24 * 60 * minute);
    go("/");
    EXPECT_EQ(readyTitle(), "Ready when you are.");
    EXPECT_EQ(textOf("todayReadyBody"),
              "Last night you picked Book to start with. Here's where you left off.");
    EXPECT_EQ(textOf("nextStepText"), "Draft the intro");
}

TEST_F(TodayScreen, DayEndCardAfterWorkingHours) {
    const Project book = addProject("Book");
    planTwoBlocks(book.id);
    // The card must be absent first, or finding it later would not show that the hour brought it.
    EXPECT_FALSE(item("todayDayEnd"));

    // 17:30 is minute 1050 of the day and the fixture starts at minute 540, so the clock moves to
    // 510 minutes after the start.
    setNow(dayFixtureStart + (17 * 60 + 30 - 9 * 60) * minute); // 17:30, workEnd
    ASSERT_TRUE(waitFor("todayDayEnd"));
    EXPECT_EQ(textOf("todayDayEndText"), "Your day in wins is ready");
    ASSERT_TRUE(item("todayCloseDay"));
    clickOn("todayCloseDay");
    EXPECT_EQ(path(), "/shutdown");

    // Visiting the shutdown page has not closed the day. The store does it here, with no project
    // and no step picked, to reach the card's second state.
    store().closeDay(std::nullopt, "");
    store().notifyListeners();
    go("/");
    EXPECT_EQ(textOf("todayDayEndText"), "Day closed. See you tomorrow.");
    // Once the day is closed the button to close it goes, while the link to the wins still works.
    EXPECT_FALSE(item("todayCloseDay"));
    clickOn("todaySeeWins");
    EXPECT_EQ(path(), "/summary");
}

// The cases sit at the edges of the greetings: 4:59 against 5:00, then 12:00, 18:00 and 22:59.
// Night runs across midnight, so it is tried from both sides, at 23:30 and 4:59.
TEST_F(TodayScreen, GreetingFollowsTheHour) {
    const std::pair<int, const char*> cases[] = {
        {23 * 60 + 30, "Hello, night owl"}, {4 * 60 + 59, "Hello, night owl"},
        {5 * 60, "Good morning"},           {12 * 60, "Good afternoon"},
        {18 * 60, "Good evening"},          {22 * 60 + 59, "Good evening"},
    };
    const std::int64_t midnight = dayFixtureStart - 9 * 60 * minute;
    // The clock jumps back from 23:30 to 4:59 of the same day, so the greeting has to come from
    // the current time alone and not from the one shown before.
    for (const auto& [minutes, greeting] : cases) {
        setNow(midnight + minutes * minute);
        EXPECT_EQ(textOf("todayGreeting"), greeting) << minutes;
    }
    // Every case lies within one calendar day, so the date must still be the fixture's own.
    EXPECT_EQ(textOf("todayDate"), "Monday 14 December");
}

TEST_F(TodayScreen, TasksPanelShowsThreeOfTodayAndCountsTheRest) {
    for (const char* title : {"One", "Two", "Three", "Four"}) {
        store().createTask({std::nullopt, title, "today"});
    }
    for (const char* title : {"Later one", "Later two"}) {
        store().createTask({std::nullopt, title, "later"});
    }
    store().notifyListeners();
    go("/tasks");
    go("/");
    ASSERT_TRUE(waitFor("todayTasksPanel"));
    EXPECT_EQ(countVisible(item("todayTasksPanel"), "taskRow"), 3);
    // Six tasks are open and three are shown. The other three are one more for today and the two
    // for later, so the count covers both groups.
    EXPECT_EQ(textOf("todayAllTasks"), "3 more  →");

    // Ticking one off: it leaves the panel and counts as done today.
    clickOn("taskDone");
    // Relies on the first visible row being the first task in the store.
    EXPECT_EQ(store().state().tasks->front().done, true);
    // Five tasks stay open and the panel fills up to three again, which leaves two.
    EXPECT_EQ(textOf("todayAllTasks"), "2 more  →");

    // The compact form ignores a title of spaces and adds a real one for today.
    QQuickItem* field = waitFor("taskTitleField");
    ui->click(field);
    typeText("   ");
    EXPECT_FALSE(item("taskAdd")->isEnabled());
    key(Qt::Key_Return);
    // Still six, because a task that is done stays in the list; the blank title added nothing.
    EXPECT_EQ(store().state().tasks->size(), 6u);
    typeText("Call the bank");
    EXPECT_TRUE(item("taskAdd")->isEnabled());
    key(Qt::Key_Return);
    // Stops the test if nothing was added, since back() would then be an older task.
    ASSERT_EQ(store().state().tasks->size(), 7u);
    const Task& added = store().state().tasks->back();
    // The three spaces typed earlier are not part of the stored title.
    EXPECT_EQ(added.title, "Call the bank");
    EXPECT_EQ(added.urgency, "today");
    EXPECT_EQ(added.size, "quick");
    EXPECT_EQ(field->property("text").toString(), "");
}

TEST_F(TodayScreen, HabitCardsLogAndUndo) {
    NewHabit input;
    input.name = "Stretch";
    input.icon = "🧘";
    input.defaultMinutes = 5;
    const Habit habit = store().createHabit(input);
    store().notifyListeners();
    go("/tasks");
    go("/");
    ASSERT_TRUE(waitFor("habitCard"));
    EXPECT_FALSE(item("habitSkip")) << "compact buttons have no Skip";
    clickOn("habitTiny");
    // Guards the front() call below, which needs at least one log.
    ASSERT_EQ(store().state().habitLogs->size(), 1u);
    EXPECT_EQ(store().state().habitLogs->front().result, "tiny");
    EXPECT_EQ(textOf("habitLogged"), "✓ Tiny counts. Done today.");
    clickOn("habitUndo");
    // Undo brings the card's buttons back, so the habit can be logged again.
    EXPECT_TRUE(waitFor("habitDidIt"));
    EXPECT_EQ(habit.name, "Stretch");
}

} // namespace
} // namespace qm::testing
