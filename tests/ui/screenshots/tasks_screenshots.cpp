// Screenshots of the Tasks screen for people to look at: empty, and groups with long
// titles, due dates, block-sized tasks and some done today, in both themes, wide and
// narrow.

#include "model/time.h"
#include "screenshots/screenshot_looks.h"

using namespace qm;
using qm::testing::ScreenshotFixture;

namespace {

class TasksScreenshots : public ScreenshotFixture {};

TEST_F(TasksScreenshots, States) {
    store().updateSettings({{"motion", "reduced"}});
    shoot(QStringLiteral("tasks-empty"), QStringLiteral("/tasks"));

    const std::string tomorrow = toDateKey(now() + msPerDay);
    store().createTask({std::nullopt, "Renew passport", "today"});
    store().createTask({std::nullopt,
                        "📮 Post the parcel for Grandma's birthday before the last collection "
                        "of the day, with the card 👵🎂",
                        "today", tomorrow, "block"});
    store().createTask({std::nullopt, "Later but due today", "later", toDateKey(now())});
    store().createTask({std::nullopt, "🧾 Return the drill to Sam next door", "soon"});
    store().createTask(
        {std::nullopt, "Clear the garage", "later", toDateKey(now() + 3 * msPerDay)});
    store().createTask({std::nullopt, "Learn to juggle", "later"});
    const Task done = store().createTask({std::nullopt, "🌿 Water the plants", "today"});
    store().setTaskDone(done.id, true);
    store().notifyListeners();
    shoot(QStringLiteral("tasks-groups"), QStringLiteral("/tasks"));
    shoot(QStringLiteral("tasks-done"), QStringLiteral("/tasks"),
          [this] { scrollTo("tasksDoneToday"); });

    // A week on: stale tasks ask what to do; one row's editor is open.
    setNow(now() + 7 * msPerDay);
    shoot(QStringLiteral("tasks-nudged-editing"), QStringLiteral("/tasks"), [this] {
        scrollTo("taskEdit");
        clickOn("taskEdit");
    });
}

} // namespace
