// The main window's supervisor as the program wires it: started once the load
// is ready, replaced on Reload, and reached through a running host's events.

#include "day_fixture.h"
#include "host/host_bridge.h"
#include "native/native_host.h"
#include "ui/supervisor_runner.h"

using namespace qm;
using qm::testing::DayFixture;

namespace {

constexpr std::int64_t minute = 60 * 1000;

class SupervisorWiring : public DayFixture {
protected:
    // Installed before the window loads, so its platform talks to this host.
    SupervisorWiring() { setHostBridge(host_.bridge()); }
    // host_ belongs to this class, so it is destroyed before the members of DayFixture. The window
    // therefore has to go here, while its host still exists, and the global bridge is cleared
    // afterwards so that it does not point to a dead host.
    ~SupervisorWiring() override {
        ui.reset();
        setHostBridge(nullptr);
    }

    // The short wait runs the event loop, so work the event queues is done before the test looks
    // at the result.
    void publish(const std::string& event, const Json& payload) {
        host_.bus().publish(event, payload);
        QTest::qWait(30);
    }

    void startWorkBlock() {
        const Project novel = addProject("Novel");
        ApplicationStore::BlockRequest request;
        request.projectId = std::optional<std::string>(novel.id);
        request.minutes = 60;
        store().addBlock(request);
        // Adding a block only plans it, so the new block is found by its status and kind. Leaving
        // the loop at once means the list is not read further after startBlock has worked on it.
        for (const Block& block : *store().state().blocks) {
            if (block.status == "planned" && block.kind == "work") {
                store().startBlock(block.id);
                break;
            }
        }
        ASSERT_TRUE(store().state().active);
    }

    NativeHost host_;
};

TEST_F(SupervisorWiring, RunsFromReadyAndReloadStartsAFreshOne) {
    SupervisorRunner* first = ui->app().supervisor();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->supervisor().running());

    ui->app().reload();
    ASSERT_TRUE(ui->waitForStatus(QStringLiteral("ready")));
    // Fetched again because the reload may have ended the first runner; first is not used past
    // that point.
    SupervisorRunner* second = ui->app().supervisor();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->supervisor().running());
}

TEST_F(SupervisorWiring, TrayStartPauseWithNothingPlannedOpensTheSessionPlanner) {
    publish("tray-action", "start_pause");
    EXPECT_TRUE(waitFor("sessionPlannerDialog"));
    EXPECT_FALSE(store().state().active);
}

TEST_F(SupervisorWiring, MiniTimerOpenAndWrapLeadToTheFocusScreen) {
    startWorkBlock();
    publish("timer-command", "open");
    EXPECT_TRUE(QTest::qWaitFor([&] { return path() == QStringLiteral("/focus"); }));
    // Leaves the focus screen first, or the check after "wrap" would pass on the path that "open"
    // left behind.
    go(QStringLiteral("/"));
    publish("timer-command", "wrap");
    EXPECT_TRUE(QTest::qWaitFor([&] { return path() == QStringLiteral("/focus"); }));
}

TEST_F(SupervisorWiring, SleepDuringABlockAsksAboutTheTimeAwayOnceOverAnyScreen) {
    startWorkBlock();
    go(QStringLiteral("/plan"));
    advance(45 * minute);
    publish("system-wake", 45 * minute);
    ASSERT_TRUE(waitFor("awayDialog"));
    EXPECT_TRUE(textOf("awayBody").contains(QStringLiteral("45")));

    // A second wake before the answer keeps the first question.
    advance(5 * minute);
    // The payload differs from the first on purpose: a gap that was overwritten would read 20 *
    // 60000 = 1200000 ms instead of the expected 2700000.
    publish("system-wake", 20 * minute);
    EXPECT_EQ(store().state().awayGapMs, 45 * minute);
    EXPECT_EQ(countVisible(ui->window()->contentItem(), QStringLiteral("awayDialog")), 1);
}

} // namespace
