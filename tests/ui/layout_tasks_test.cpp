// The Tasks screen in its states, light and dark, wide and narrow: nothing cut, nothing
// overlapping, every keyboard stop named, even with very long titles and emoji.

#include "day_fixture.h"
#include "layout_checks.h"
#include "model/time.h"

#include <gmock/gmock.h>

using namespace qm;
using ::testing::IsEmpty;

namespace qm::testing {
namespace {

class TasksLayout : public DayFixture {
protected:
    void checkEveryLook(const char* state) {
        for (const Look& look : looks) {
            showLook(store(), ui->window(), look);
            EXPECT_THAT(layoutFaults(ui->window()), IsEmpty()) << state << " " << lookName(look);
        }
    }

    void reopen() {
        go(QStringLiteral("/"));
        go(QStringLiteral("/tasks"));
        ASSERT_TRUE(waitFor("tasksFormCard"));
    }
};

TEST_F(TasksLayout, EmptyGroupsWithLongTitlesAndDoneToday) {
    store().updateSettings({{"motion", "reduced"}});
    reopen();
    ASSERT_TRUE(waitFor("tasksEmpty"));
    checkEveryLook("empty");

    item("taskTitleField")->setProperty("text", QString(200, QLatin1Char('m')));
    checkEveryLook("form with a long title typed");
    item("taskTitleField")->setProperty("text", QString());

    const std::string tomorrow = toDateKey(now() + msPerDay);
    store().createTask({std::nullopt, "Renew passport", "today"});
    store().createTask({std::nullopt, "📮 " + std::string(160, 'w') + " 👩‍🌾✨", "today",
                        tomorrow, "block"});
    store().createTask({std::nullopt, "Later but due today", "later", toDateKey(now())});
    store().createTask({std::nullopt, "🧾 Return the drill to Sam next door", "soon"});
    store().createTask({std::nullopt, std::string(300, 'x'), "later"});
    const Task done = store().createTask({std::nullopt, "🌿 Water the plants", "today"});
    store().notifyListeners();
    reopen();
    ASSERT_TRUE(waitFor("tasksGroupLater"));
    checkEveryLook("groups");

    // On the narrowest window the row's controls go under the title rather than
    // squeezing it into a sliver.
    QQuickItem* row = waitFor("taskRow");
    ASSERT_TRUE(row);
    const QQuickItem* title = findItem(row, QStringLiteral("taskTitle"));
    const QQuickItem* urgency = findItem(row, QStringLiteral("taskUrgency"));
    ASSERT_TRUE(title && urgency);
    EXPECT_GT(title->width(), row->width() * 0.6);
    EXPECT_GE(urgency->mapToScene(QPointF()).y(),
              title->mapToScene(QPointF(0, title->height())).y());

    // A stale task's nudge, and a row's editor open.
    setNow(now() + 7 * msPerDay);
    ASSERT_TRUE(waitFor("taskNudge"));
    checkEveryLook("nudged");
    scrollTo("taskEdit");
    clickOn("taskEdit");
    ASSERT_TRUE(waitFor("taskEditor"));
    checkEveryLook("editing");
    clickOn("taskEditCancel");

    store().setTaskDone(done.id, true);
    store().notifyListeners();
    ASSERT_TRUE(waitFor("tasksDoneToday"));
    scrollTo("tasksDoneToday");
    checkEveryLook("done today");
}

} // namespace
} // namespace qm::testing
