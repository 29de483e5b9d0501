// Pictures of the mini timer and the quick-capture window in their states,
// in both themes, for people to look at (nothing is compared).

#include "host/fake_platform.h"
#include "host/host_commands.h"
#include "host/timer_feed.h"
#include "planning/block_timer.h"
#include "small_window_host.h"
#include "storage/database_file.h"
#include "theme_probe.h"
#include "ui/capture_bridge.h"
#include "ui/mini_timer_bridge.h"
#include "ui_harness.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qm;
using qm::test::FakePlatform;
using qm::testing::findItem;
using qm::testing::saveScreenshot;
using qm::testing::themeOf;

namespace {

// Hosts the mini timer and the quick-capture form in small windows and pictures their states once
// per theme. A FakePlatform stands in for the desktop: it delivers a timer feed or the
// capture-open event, the bridge takes it in, and the window is given a moment before the shot.
// The timer test moves its own clock along with each feed, while the capture test shares a
// database file with the form. The fixture sets theme and motion first and puts both back
// afterwards.
constexpr std::int64_t minute = 60 * 1000;
constexpr Instant start = 1'750'000'000'000;

class WindowScreenshots : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        theme = themeOf(engine);
        ASSERT_TRUE(theme);
        theme->setProperty("themeSetting", QString::fromLatin1(GetParam()));
        theme->setProperty("motionSetting", QStringLiteral("reduced"));
    }
    // This runs even when SetUp stopped at its assertion, so theme can still be null here.
    void TearDown() override {
        if (theme) {
            theme->setProperty("themeSetting", QStringLiteral("system"));
            theme->setProperty("motionSetting", QStringLiteral("system"));
        }
    }
    // The parameter ends the file name: "mini-idle" under the dark theme becomes "mini-idle-dark".
    void shot(QQuickWindow* window, const char* name) {
        saveScreenshot(window, QString::fromLatin1(name) + "-" + GetParam());
    }

    QQmlEngine engine;
    QObject* theme = nullptr;
};

// Builds the message the mini timer listens for. The id, the limits and the visible numbers are
// the same in each picture; just the timer and the block's looks vary.
TimerFeed feed(BlockTimer timer, const char* title, const char* icon, const char* colour) {
    TimerFeed value;
    value.active = TimerFeedActive{"b1", "work", title, icon, colour, std::move(timer)};
    value.cfg = TimerConfig{2 * minute, 90 * minute, 15 * minute};
    value.showNumbers = true;
    return value;
}

} // namespace

TEST_P(WindowScreenshots, MiniTimer) {
    auto platform = std::make_shared<FakePlatform>();
    // The bridge's clock reads this variable by reference, so it is declared before the bridge and
    // outlives it.
    Instant now = start;
    MiniTimerBridge bridge;
    bridge.connectFeed(platform, [&now] { return now; });
    std::string error;
    auto window = qm::testing::hostMiniTimer(engine, &bridge, &error);
    ASSERT_TRUE(window) << error;
    const auto show = [&](const TimerFeed& value, Instant at) {
        // The clock moves before the delivery, so a reading taken while the feed is handled
        // already gives the new time.
        now = at;
        platform->deliver(timerStateChannel, toJson(value));
        QTest::qWait(20);
    };

    shot(window.get(), "mini-idle");
    // Forty minutes from start: the running picture at 27:30 has 12:30 left.
    const BlockTimer novel = startTimer(start, 40, std::string("b1"));
    show(feed(novel, "Novel", "📚", "#2A9D8F"), start + 27 * minute + 30 * 1000);
    shot(window.get(), "mini-running");
    // Paused at minute 20 and looked at in minute 25, so five minutes of pause must not count as
    // work.
    show(feed(*pauseTimer(novel, start + 20 * minute), "Novel", "📚", "#2A9D8F"),
         start + 25 * minute);
    shot(window.get(), "mini-paused");
    // One minute of the forty is left.
    show(feed(novel, "Reply to Sam about Friday's long planning meeting", "📌", "#7C6FE0"),
         start + 39 * minute);
    shot(window.get(), "mini-wrapup-long-title");
    // One minute past the end. The colour is a theme name here instead of a hex value.
    show(feed(novel, "Open focus", "🎯", "--qm-coral"), start + 41 * minute);
    shot(window.get(), "mini-bell");
}

TEST_P(WindowScreenshots, CaptureWindow) {
    // Declared first, so the folder is removed last, after the repositories and the window that
    // use the file are gone.
    QTemporaryDir folder;
    const std::string path = QDir(folder.path()).filePath(QStringLiteral("q.db")).toStdString();
    auto main = openRepositories(path, true);
    auto platform = std::make_shared<FakePlatform>();
    CaptureBridge bridge;
    bridge.connectWindow(platform, [&path] { return openRepositories(path, false); });
    std::string error;
    auto window = qm::testing::hostCaptureForm(engine, &bridge, &error);
    ASSERT_TRUE(window) << error;
    window->requestActivate();
    // Typed keys need an active window, so the test stops here if it never becomes one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const auto open = [&] {
        platform->deliver(hostEvent::captureOpen);
        QTest::qWait(20);
    };
    // Clicks the middle of the item, turned into window coordinates. A missing item fails the test
    // but leaves just this lambda.
    const auto click = [&](QQuickItem* target) {
        ASSERT_TRUE(target);
        QTest::mouseClick(
            window.get(), Qt::LeftButton, Qt::NoModifier,
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    };

    open();
    shot(window.get(), "capture-empty");

    for (const auto& [name, icon] : std::vector<std::pair<const char*, const char*>>{
             {"Novel", "📚"}, {"Garden", "🌱"}, {"Tax return", "💼"}, {"Piano", "🎵"}}) {
        NewProject input;
        input.name = name;
        input.icon = icon;
        main->projects.create(input);
    }
    // The first opening came before there were any projects; this one lets the form pick up the
    // four written through main.
    open();
    for (const QChar c : QStringLiteral("Look up the tram lines in Lisbon")) {
        QTest::keyClick(window.get(), c.toLatin1());
    }
    click(findItem(window->contentItem(), QStringLiteral("captureProject")));
    shot(window.get(), "capture-projects");

    click(findItem(window->contentItem(), QStringLiteral("captureAsTask")));
    shot(window.get(), "capture-as-task");

    QTest::keyClick(window.get(), Qt::Key_Return);
    shot(window.get(), "capture-saved");
}

// Names the runs after their theme, ending in /light and /dark instead of /0 and /1.
INSTANTIATE_TEST_SUITE_P(Themes, WindowScreenshots, ::testing::Values("light", "dark"),
                         [](const auto& info) { return std::string(info.param); });
