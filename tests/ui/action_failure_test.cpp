// A store action that fails, whichever bridge ran it, shows its message in
// the banner, leaves the file and the screen as they were, and the window
// carries on: no exception reaches Qt's event loop.

#include "day_fixture.h"
#include "planning/block_draft.h"
#include "ui/store_bridge.h"

namespace qm::testing {
namespace {

class ActionFailure : public DayFixture {
protected:
    // Every new event fails the way a full disk does.
    void fillTheDisk() {
        repos().connection().execute("CREATE TEMP TRIGGER full_disk BEFORE INSERT ON events "
                                     "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    }
    void freeTheDisk() { repos().connection().execute("DROP TRIGGER temp.full_disk"); }

    void expectBanner() {
        EXPECT_TRUE(day()->errorText().contains("database or disk is full"))
            << day()->errorText().toStdString();
        QQuickItem* banner = waitFor("actionError");
        EXPECT_TRUE(banner && banner->isVisible());
    }
};

TEST_F(ActionFailure, TickingATaskOnAFullDiskLeavesItOpenAndSaysWhy) {
    const Task task = repos().tasks.create({.title = "Pay rent", .urgency = "today"});
    store().refreshTasks();
    store().notifyListeners();
    fillTheDisk();

    EXPECT_FALSE(day()->setTaskDone(QString::fromStdString(task.id), true));
    expectBanner();
    EXPECT_FALSE(repos().tasks.listAll().front().done);
    EXPECT_FALSE(store().state().tasks->front().done);

    freeTheDisk();
    day()->clearError();
    EXPECT_TRUE(day()->setTaskDone(QString::fromStdString(task.id), true));
    EXPECT_TRUE(repos().tasks.listAll().front().done);
}

TEST_F(ActionFailure, TheShellsPauseButtonReportsAFailureInsteadOfThrowing) {
    store().savePlan("medium", {}, {workDraft(std::nullopt, now(), 25)}, 25);
    store().startBlock();
    const auto running = store().state().active;
    ASSERT_NE(running, nullptr);
    fillTheDisk();

    auto* shell = qmlSingleton<StoreBridge>(ui->window(), "StoreBridge");
    ASSERT_NE(shell, nullptr);
    shell->togglePause();
    expectBanner();
    EXPECT_EQ(store().state().active, running);
    EXPECT_EQ(repos().blocks.getTimer(running->block.id), toJson(running->timer));
}

} // namespace
} // namespace qm::testing
