// Pictures of the Focus screen, the away dialog and the parking lot in both
// themes, for people to look at (nothing is compared).

#include "day_fixture.h"

using namespace qm;
using qm::testing::DayFixture;

namespace {

// Takes one store through a whole day of focus states and saves a picture of each, once per theme.
// Blocks are started through workOn requests or hand-filled ones, the test clock is moved with
// advance, and waitFor holds each picture until the expected card is there. The steps share the
// same projects, clock and settings, so each block has to be finished before the next is started,
// and moving a step changes the pictures after it.
constexpr std::int64_t minute = 60 * 1000;

class FocusScreenshots : public DayFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void shot(const char* name) {
        QTest::qWait(400); // cards pop in
        ui->screenshot(QString::fromLatin1(name) + "-" + GetParam());
    }

    ApplicationStore::BlockRequest workOn(const Project& project, double minutes) {
        ApplicationStore::BlockRequest request;
        request.projectId = std::optional<std::string>(project.id);
        request.minutes = minutes;
        return request;
    }
};

TEST_P(FocusScreenshots, EveryState) {
    store().updateSettings({{"theme", GetParam()}, {"motion", "reduced"}});

    go(QStringLiteral("/focus"));
    waitFor("focusIdle");
    shot("focus-nothing");

    go(QStringLiteral("/parking"));
    waitFor("parkingEmpty");
    shot("parking-empty");

    const Project novel =
        addProject("Novel", "Halfway through chapter 3's intro.\nNext: the example about Lisbon.");
    const Project garden = addProject("Garden", "Sketch where the beans go.");
    // Only this thought is tied to a project; the next two have none, so the list shows both
    // kinds.
    store().capture("Look up the tram lines in Lisbon", novel.id);
    store().capture("Renew the passport before March");
    store().capture("Ask Ana about the seed swap");
    store().notifyListeners();
    go(QStringLiteral("/parking"));
    waitFor("parkingRow");
    shot("parking-list");

    startOnFocus(workOn(novel, 40));
    store().addBlock(workOn(garden, 25));
    // At 12:31 of 40 minutes, 27:29 remain, a time that is neither fresh nor nearly over.
    advance(12 * minute + 31 * 1000);
    shot("focus-running");
    store().togglePause();
    shot("focus-paused");
    // The same call pauses and resumes, so this second one is needed for the coming 26 minutes to
    // count as work.
    store().togglePause();
    // Brings the block to 38:31, with 1:29 left, which is inside the wrap-up where the note is
    // asked for.
    advance(26 * minute);
    QQuickItem* note = waitFor("breadcrumbField");
    // Typed text goes to whichever item has focus, so typing earlier could lose the first letters.
    QTest::qWaitFor([&] { return note && note->hasActiveFocus(); });
    typeText(QStringLiteral("Drafted the tram scene."));
    shot("focus-wrapup-breadcrumb");
    // Reaches 40:36, just past the end of the 40 minutes.
    advance(2 * minute + 5000);
    waitFor("bellCard");
    shot("focus-bell");
    store().finishActive("completed", std::string("Drafted the tram scene."));
    store().notifyListeners();
    waitFor("focusTransition");
    shot("focus-transition");
    store().clearLastFinished();

    // Sets the cap to the block's own length, so the bell rings with the cap reached. It is raised
    // to 90 after the picture, before later blocks run.
    store().updateSettings({{"blockCapMinutes", 25}});
    startOnFocus(workOn(novel, 25));
    advance(25 * minute + 5000);
    waitFor("bellCard");
    shot("focus-bell-cap");
    store().finishActive("completed");
    store().updateSettings({{"blockCapMinutes", 90}});

    NewHabit habit;
    habit.name = "Stretch";
    habit.anchor = "I finish lunch";
    habit.fullVersion = "stretch for ten minutes";
    habit.tinyVersion = "one long stretch";
    habit.defaultMinutes = 10;
    habit.icon = "🧘";
    ApplicationStore::BlockRequest habitBlock;
    habitBlock.kind = "habit";
    habitBlock.habitId = store().createHabit(habit).id;
    habitBlock.minutes = 10;
    startOnFocus(habitBlock);
    advance(10 * minute);
    waitFor("habitCard");
    shot("focus-habit");
    // The second argument is the note, left out here; the third says which version of the habit
    // was done.
    store().finishActive("completed", std::nullopt, std::string("full"));

    for (const char* title :
         {"Reply to Sam about Friday", "Book the dentist", "Pay the water bill"}) {
        NewTask task;
        task.title = title;
        task.urgency = "today";
        store().createTask(task);
    }
    // The loop above has just added three tasks, so the list cannot be empty. One done task among
    // open ones shows both looks.
    store().setTaskDone(repos().tasks.listAll().back().id, true);
    ApplicationStore::BlockRequest tasks;
    tasks.label = "tasks";
    tasks.projectId = std::optional<std::string>();
    tasks.minutes = 25;
    startOnFocus(tasks);
    advance(4 * minute);
    shot("focus-quicktasks");

    ui->window()->resize(420, 760);
    shot("focus-quicktasks-narrow");
    ui->window()->resize(1100, 760);

    // Sets the 17-minute gap directly in the store instead of moving the clock, so the running
    // block stays where it was.
    store().setAwayGap(17 * minute);
    store().notifyListeners();
    waitFor("awayDialog");
    shot("away-dialog");
}

INSTANTIATE_TEST_SUITE_P(Themes, FocusScreenshots, ::testing::Values("light", "dark"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
