// Screenshots of the Tasks screen for people to look at: empty, and groups with long
// titles, due dates, block-sized tasks and some done today, in both themes, wide and
// narrow.

#include "day_fixture.h"
#include "model/time.h"

#include <functional>

using namespace qm;
using qm::testing::DayFixture;

namespace {

class TasksScreenshots : public DayFixture {
protected:
    void shoot(const QString& name, const std::function<void()>& then = {}) {
        const std::pair<const char*, QSize> sizes[] = {{"", {1100, 760}}, {"-narrow", {420, 760}}};
        for (const char* theme : {"light", "dark"}) {
            store().updateSettings({{"theme", theme}});
            for (const auto& [suffix, size] : sizes) {
                ui->window()->resize(size);
                go(QStringLiteral("/"));
                go(QStringLiteral("/tasks"));
                if (then) {
                    then();
                }
                QTest::qWait(150);
                ui->screenshot(name + QString::fromLatin1(suffix) + "-" +
                               QString::fromLatin1(theme));
            }
        }
    }
};

TEST_F(TasksScreenshots, States) {
    store().updateSettings({{"motion", "reduced"}});
    shoot(QStringLiteral("tasks-empty"));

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
    shoot(QStringLiteral("tasks-groups"));
    shoot(QStringLiteral("tasks-done"), [this] { scrollTo("tasksDoneToday"); });

    // A week on: stale tasks ask what to do; one row's editor is open.
    setNow(now() + 7 * msPerDay);
    shoot(QStringLiteral("tasks-nudged-editing"), [this] {
        scrollTo("taskEdit");
        clickOn("taskEdit");
    });
}

} // namespace
