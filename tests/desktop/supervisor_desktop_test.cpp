// The supervisor between a real store (SQLite file) and the real host: its
// ticker, tray texts, event bus, windows and D-Bus notifications.

#include "desktop/desktop_harness.h"
#include "desktop/notification_recorder.h"
#include "host/session_supervisor.h"
#include "model/time.h"
#include "native/desktop_platform.h"
#include "native/desktop_store_ports.h"
#include "native/native_host.h"
#include "state/application_store.h"
#include "storage/migrations.h"
#include "storage/repositories.h"
#include "storage/sqlite_connection.h"
#include "storage/temp_dir.h"

#include <QWindow>
#include <atomic>
#include <gtest/gtest.h>

namespace qm {
namespace {

using test::waitFor;

std::string keyOnly(const std::string& key,
                    const std::vector<std::pair<std::string, std::string>>&) {
    return key;
}

// Store and host read one clock: the wall clock moved by an offset the test
// may change, so a bell can be made due in two seconds or a sleep faked.
class SupervisedHost : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* label : {"main", "mini", "capture"}) {
            windows_[label] = std::make_unique<QWindow>();
            host_.addWindow(label, windows_[label].get());
        }
        ASSERT_TRUE(waitFor([&] { return main().isExposed(); }));
        host_.setTrayOutputs([](const QString&) {},
                             [this](const QString& title) { trayTitle_ = title; });

        std::shared_ptr<SqlConnection> conn = SqliteConnection::open(folder_.file("quillmoth.db"));
        applyMigrations(*conn, defaultMigrations(), clock());
        repos_ = makeRepositories(conn, {clock(), newId});
        store_ = std::make_unique<ApplicationStore>(
            clock(),
            std::make_shared<DesktopStorePorts>([this] { return platform_.get(); }, nullptr));
        store_->init(repos_);
        platform_ = createDesktopPlatformFor(host_.bridge(), "main");
        supervisor_ = std::make_unique<SessionSupervisor>(
            *store_, *platform_, clock(), [](const std::string&) {}, [](const FocusNoise&) {},
            keyOnly);
    }
    void TearDown() override { supervisor_.reset(); }

    Clock clock() {
        return [this] { return systemNow() + offset_.load(); };
    }
    QWindow& main() { return *windows_["main"]; }
    Instant now() { return clock()(); }
    // Two 25-minute work blocks from now, the first one running.
    void startFirstOfTwoBlocks() {
        const Project write =
            repos_->projects.create({.name = "Write", .colour = "#FF7A59", .icon = "✍️"});
        const DayPlan plan = repos_->dayPlans.upsert(toDateKey(now()), "medium", {});
        std::vector<Block> blocks(2);
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            Block& b = blocks[i];
            b.id = "b" + std::to_string(i + 1);
            b.dayPlanId = plan.id;
            b.kind = "work";
            b.projectId = write.id;
            b.plannedStart = now() + static_cast<Instant>(i) * 25 * msPerMinute;
            b.plannedMinutes = 25;
            b.status = "planned";
            b.sortOrder = static_cast<std::int64_t>(i);
            b.createdAt = b.updatedAt = now();
        }
        repos_->blocks.insertMany(blocks);
        store_->reload();
        store_->startBlock("b1");
    }

    test::TempDir folder_;
    std::atomic<std::int64_t> offset_{0};
    NativeHost host_{NativeHostOptions{{}, clock()}};
    std::map<std::string, std::unique_ptr<QWindow>> windows_;
    QString trayTitle_;
    std::shared_ptr<Repositories> repos_;
    std::unique_ptr<ApplicationStore> store_;
    std::shared_ptr<PlatformServices> platform_;
    std::unique_ptr<SessionSupervisor> supervisor_;
};

TEST_F(SupervisedHost, RunningBlockCountsDownInTrayAndTitleAndItsBellNotifiesWhileHidden) {
    test::NotificationRecorder recorder;
    ASSERT_TRUE(recorder.ready()) << "could not own org.freedesktop.Notifications";
    startFirstOfTwoBlocks();
    ASSERT_TRUE(store_->state().active);
    supervisor_->start();
    host_.start();

    ASSERT_TRUE(waitFor([&] { return main().title().endsWith(QStringLiteral(" · Quillmoth")); }));
    EXPECT_EQ(main().title(), QStringLiteral("25m · Write · Quillmoth"));
    EXPECT_EQ(trayTitle_, QStringLiteral("✍️ 25m"));
    {
        const std::lock_guard lock(host_.state().mutex);
        ASSERT_TRUE(host_.state().shown.progress);
        EXPECT_EQ(host_.state().shown.progress->state, ProgressState::Normal);
    }

    main().hide(); // closing would only minimise it: close-to-taskbar is on
    ASSERT_TRUE(waitFor([&] { return !host_.state().mainWindowVisible; }));
    // The bell is two seconds away (the jump itself looks like a sleep).
    offset_ += 25 * msPerMinute - 2000;
    // Found by its title: depending on the hour the test runs, the day's end may notify too.
    QString bellBody;
    ASSERT_TRUE(waitFor([&] {
        for (const auto& n : recorder.received) {
            if (n.summary == QStringLiteral("notify.bellTitle")) {
                bellBody = n.body;
                return true;
            }
        }
        return false;
    }));
    EXPECT_EQ(bellBody, QStringLiteral("notify.bellBody"));
    // The countdown ends in the bell's look, shown as soon as the bell's status arrives.
    ASSERT_TRUE(waitFor([&] { return trayTitle_ == QStringLiteral("✍️ ✓"); }))
        << trayTitle_.toStdString();
}

TEST_F(SupervisedHost, TrayStartPauseStartsTheNextBlockAndPausesIt) {
    startFirstOfTwoBlocks();
    store_->finishActive("completed");
    supervisor_->start();
    host_.start();

    host_.trayMenuPicked("start_pause");
    ASSERT_TRUE(waitFor([&] { return store_->state().active != nullptr; }));
    const auto stored = repos_->blocks.findActive();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->id, "b2");

    host_.trayMenuPicked("start_pause");
    ASSERT_TRUE(waitFor([&] { return store_->state().active->timer.status == "paused"; }));
    ASSERT_TRUE(waitFor([&] { return main().title().startsWith(QStringLiteral("⏸ ")); }));
}

TEST_F(SupervisedHost, StartPauseWithNothingPlannedBringsBackTheMainWindowWithThePlanner) {
    supervisor_->start();
    host_.start();
    main().hide();
    ASSERT_TRUE(waitFor([&] { return !main().isVisible(); }));

    host_.trayMenuPicked("start_pause");
    ASSERT_TRUE(waitFor([&] { return store_->state().sessionPromptOpen; }));
    EXPECT_TRUE(waitFor([&] { return main().isVisible(); }));
    EXPECT_FALSE(store_->state().active);
}

TEST_F(SupervisedHost, SleepDuringABlockBecomesTheAwayQuestion) {
    startFirstOfTwoBlocks();
    supervisor_->start();
    host_.start();

    offset_ += 45 * msPerMinute; // the next tick looks like waking from sleep
    ASSERT_TRUE(waitFor([&] { return store_->state().awayGapMs > 0; }));
    EXPECT_NEAR(static_cast<double>(store_->state().awayGapMs), 45.0 * msPerMinute,
                2.0 * msPerSecond);
}

} // namespace
} // namespace qm
