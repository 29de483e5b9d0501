// The mini timer window's view, driven by feeds on the timer channel and its
// own (fake) clock: what it shows in each phase and what its buttons send.

#include "host/fake_platform.h"
#include "host/timer_feed.h"
#include "planning/block_timer.h"
#include "small_window_host.h"
#include "ui/mini_timer_bridge.h"
#include "ui_harness.h"

#include <QQmlEngine>
#include <gtest/gtest.h>

using namespace qm;
using qm::test::FakePlatform;
using qm::testing::findItem;

namespace {

// Times are in milliseconds, so a minute is 60,000 and start + 5 * minute is five minutes into a
// block begun at start.
constexpr std::int64_t minute = 60 * 1000;
constexpr Instant start = 1'750'000'000'000;

// Defaults: wrap-up 2 min, cap 90 min, extensions of 15 min.
TimerConfig config(std::int64_t capMinutes = 90) {
    // Call sites pass the cap in minutes and it is converted here. The default of 90 leaves a
    // 90-minute block no room for an extension, which the two cap cases further down depend on.
    return TimerConfig{2 * minute, capMinutes * minute, 15 * minute};
}

// Block id, title, icon and colour are fixed, so a test varies just the timer, the numbers flag
// and the cap. The timer arrives by value and is moved in, which lets a caller send the same
// BlockTimer in several feeds.
TimerFeed feedFor(BlockTimer timer, bool showNumbers, std::int64_t capMinutes = 90) {
    TimerFeed feed;
    feed.active = TimerFeedActive{"b1", "work", "Novel", "📚", "#2A9D8F", std::move(timer)};
    feed.cfg = config(capMinutes);
    feed.showNumbers = showNumbers;
    return feed;
}

// Stands in for both inputs of the view: feeds go in through the fake platform, and time is the
// member now, which the bridge reads through a callback. Changing now alone redraws nothing; a
// delivered feed, a refresh or showing the window again makes the view catch up.
class MiniTimerView : public ::testing::Test {
protected:
    void SetUp() override {
        platform = std::make_shared<FakePlatform>();
        // The callback captures the fixture, not a copy of the time, so a later assignment to now
        // is what the bridge reads next.
        bridge.connectFeed(platform, [this] { return now; });
        std::string error;
        window = qm::testing::hostMiniTimer(engine, &bridge, &error);
        ASSERT_TRUE(window) << error;
        // Lets the event loop run so the new window has processed its first events before a test
        // looks for items.
        QTest::qWait(20);
    }

    // The feed goes through its JSON form, so the bridge's own parsing is part of what the tests
    // cover. Set now before calling this when the feed is to be read at another time.
    void send(const TimerFeed& feed) {
        platform->deliver(timerStateChannel, toJson(feed));
        settle();
    }
    // Moves the clock without a new feed and refreshes by hand, so no test has to wait for real
    // seconds to pass.
    void advanceTo(Instant t) {
        now = t;
        bridge.refresh();
        settle();
    }
    // Rows lay out their buttons before the next frame; draw one now.
    void settle() { window->grabWindow(); }
    // Returns null when nothing is found, which the tests take to mean that the item is not on
    // screen.
    QQuickItem* item(const char* name) const {
        return findItem(window->contentItem(), QString::fromLatin1(name));
    }
    // A missing item gives a marker string instead of a null dereference, so a table can expect
    // "<hidden>" like any other text.
    QString text(const char* name) const {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<hidden>");
    }
    // The assertion returns from this helper alone; the calling test goes on with the failure
    // recorded.
    void click(const char* name) {
        QQuickItem* target = item(name);
        ASSERT_TRUE(target) << name;
        // The mouse event needs window coordinates, so the item's own centre is mapped to the
        // scene: a 40 by 20 item placed at (10, 100) is clicked at (30, 110).
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QTest::qWait(10);
    }
    std::vector<Json> commands() const { return platform->sentOn(timerCommandChannel); }

    Instant now = start;
    std::shared_ptr<FakePlatform> platform;
    // Members are destroyed in reverse order: the window goes first, then the engine, then the
    // bridge the view was given. Keep the bridge declared above the window.
    MiniTimerBridge bridge;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
};

} // namespace

TEST_F(MiniTimerView, AsksForTheFeedOnceListeningAndShowsIdleUntilOneWithABlockArrives) {
    ASSERT_EQ(platform->listened, std::vector<std::string>{timerStateChannel});
    ASSERT_EQ(platform->broadcasts.size(), 1u);
    EXPECT_EQ(platform->broadcasts[0].first, timerRequestChannel);
    EXPECT_TRUE(platform->broadcasts[0].second.is_null());

    EXPECT_EQ(text("miniIdle"), "No block running");
    EXPECT_EQ(item("miniRunning"), nullptr);
    // A well-formed feed may carry no active block, and it must look the same as having had no
    // feed yet.
    send(TimerFeed{std::nullopt, config(), true});
    EXPECT_EQ(text("miniIdle"), "No block running") << "a feed without an active block";

    send(feedFor(startTimer(start, 40, std::string("b1")), true));
    EXPECT_EQ(item("miniIdle"), nullptr);
    EXPECT_EQ(text("miniTitle"), "Novel");

    // Delivered raw because send takes a real TimerFeed. A block was showing just before, so this
    // also proves that bad input clears the old block instead of leaving it up.
    platform->deliver(timerStateChannel, Json("not a feed"));
    QTest::qWait(10);
    EXPECT_EQ(text("miniIdle"), "No block running") << "a malformed feed reads as none";
}

TEST_F(MiniTimerView, EachPhaseShowsItsLineAndButtons) {
    const BlockTimer forty = startTimer(start, 40, std::string("b1"));
    const BlockTimer ninety = startTimer(start, 90, std::string("b1"));
    struct Case {
        const char* what;
        BlockTimer timer;
        bool showNumbers;
        Instant at;
        const char* line; // "<hidden>" when the numbers line is off
        const char* discLabel;
        bool extend;
        // The same button sends "open" while time is left and "wrap" once the bell has gone.
        const char* openSends;
    };
    // The disc label rounds up and stops at zero: 27:30 into forty minutes leaves 12:30, read as
    // 13 minutes, and at minute 41 it says 0. Wrap-up starts two minutes before the end, so minute
    // 39 of 40 is inside it. The bell line appears even with the numbers off.
    const Case cases[] = {
        {"focus, 12:30 left", forty, true, start + 27 * minute + 30 * 1000, "12:30",
         "13 minutes left", false, "open"},
        {"focus with the numbers off", forty, false, start + 10 * minute, "<hidden>",
         "30 minutes left", false, "open"},
        {"wrap-up", forty, true, start + 39 * minute, "1:00", "1 minute left", true, "open"},
        {"bell with the numbers off", forty, false, start + 41 * minute, "Still flying?",
         "0 minutes left", true, "wrap"},
        {"bell at the cap", ninety, true, start + 91 * minute, "Still flying?", "0 minutes left",
         false, "wrap"},
        {"wrap-up at the cap", ninety, true, start + 89 * minute, "1:00", "1 minute left", false,
         "open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the feed is sent, because the view works out its phase from the clock when
        // the feed arrives.
        now = c.at;
        send(feedFor(c.timer, c.showNumbers));
        // The bell line takes the countdown's place. With neither on screen, text gives
        // "<hidden>", which is what the numbers-off focus case expects.
        const QString line =
            item("miniStillFlying") ? text("miniStillFlying") : text("miniCountdown");
        EXPECT_EQ(line, QString::fromUtf8(c.line));
        EXPECT_EQ(item("miniDisc")->property("label").toString(), QString::fromUtf8(c.discLabel));
        EXPECT_EQ(item("miniExtend") != nullptr, c.extend);
        if (c.extend) {
            EXPECT_EQ(text("miniExtend"), "+15 min");
        }
        EXPECT_EQ(text("miniToggle"), "Pause");
        // Drops the request made on connecting and the previous case's click, so the comparison
        // sees this click alone.
        platform->broadcasts.clear();
        click("miniOpen");
        EXPECT_EQ(commands(), std::vector<Json>{Json(c.openSends)});
    }
}

TEST_F(MiniTimerView, APausedBlockOffersResumeAndItsCountdownStandsStill) {
    // Pausing gives an optional, dereferenced here because a running timer is expected to pause.
    // Ten of 25 minutes are used, so 15:00 must still show seven minutes later.
    const BlockTimer paused =
        *pauseTimer(startTimer(start, 25, std::string("b1")), start + 10 * minute);
    now = start + 10 * minute;
    send(feedFor(paused, true));
    EXPECT_EQ(text("miniToggle"), "Resume");
    EXPECT_EQ(item("miniToggle")->property("iconName").toString(), "play");
    EXPECT_EQ(text("miniCountdown"), "15:00");
    advanceTo(start + 17 * minute);
    EXPECT_EQ(text("miniCountdown"), "15:00");
    EXPECT_EQ(item("miniExtend"), nullptr);
}

TEST_F(MiniTimerView, TheOwnClockMovesTheCountdownBetweenFeeds) {
    send(feedFor(startTimer(start, 25, std::string("b1")), true));
    EXPECT_EQ(text("miniCountdown"), "25:00");
    // Kept for comparison: the test asks that the disc shrinks along with the countdown, not by
    // how much.
    const double full = item("miniDisc")->property("remaining").toDouble();
    advanceTo(start + 5 * minute);
    EXPECT_EQ(text("miniCountdown"), "20:00");
    EXPECT_LT(item("miniDisc")->property("remaining").toDouble(), full);
}

TEST_F(MiniTimerView, ButtonsSendTheirTimerCommands) {
    now = start + 39 * minute; // wrap-up: every button is on screen
    send(feedFor(startTimer(start, 40, std::string("b1")), true));
    platform->broadcasts.clear();
    click("miniToggle");
    click("miniExtend");
    click("miniOpen");
    click("miniHide");
    EXPECT_EQ(commands(),
              (std::vector<Json>{Json("toggle"), Json("extend"), Json("open"), Json("hide-mini")}));

    // Without a block the other buttons have nothing to act on, but hiding the window must still
    // work.
    send(TimerFeed{std::nullopt, config(), true});
    platform->broadcasts.clear();
    click("miniHide");
    EXPECT_EQ(commands(), std::vector<Json>{Json("hide-mini")})
        << "the close button is always there";
}

TEST_F(MiniTimerView, DraggingTheBackgroundMovesTheWindowButNotFromTheButtons) {
    send(feedFor(startTimer(start, 40, std::string("b1")), true));
    window->setPosition(100, 100);
    // Read back after the move, so the drag is measured from where the window really is. The
    // pointer goes from (50, 128) to (80, 118), hence the expected shift of 30 right and 10 up.
    const QPoint before = window->position();
    // The strip under the disc is background.
    QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 128));
    QTest::mouseMove(window.get(), QPoint(80, 118));
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 118));
    EXPECT_EQ(window->position(), before + QPoint(30, -10));

    platform->broadcasts.clear();
    const QPoint moved = window->position();
    click("miniToggle");
    EXPECT_EQ(window->position(), moved);
    EXPECT_EQ(commands(), std::vector<Json>{Json("toggle")});
}

TEST_F(MiniTimerView, ClosingTheWindowStopsListening) {
    ASSERT_EQ(platform->listenerCount(), 1u);
    window.reset();
    {
        // The fixture's bridge outlives the window and still counts as one listener. A second
        // bridge makes two, and leaving the scope destroys it and takes its listener away, so the
        // count returns to one.
        MiniTimerBridge other;
        other.connectFeed(platform, [this] { return now; });
        EXPECT_EQ(platform->listenerCount(), 2u);
    }
    EXPECT_EQ(platform->listenerCount(), 1u);
}

TEST_F(MiniTimerView, HiddenItKeepsTheFeedUnreadAndShownItCatchesUpAtOnce) {
    send(feedFor(startTimer(start, 25, std::string("b1")), true));
    EXPECT_EQ(text("miniCountdown"), "25:00");
    bridge.setShown(false);
    now = start + 5 * minute;
    send(feedFor(startTimer(start, 30, std::string("b1")), true));
    EXPECT_EQ(text("miniCountdown"), "25:00") << "read while hidden";
    bridge.setShown(true);
    settle();
    // The 30-minute block is five minutes in, which gives 25:00. The earlier 25-minute feed would
    // read 20:00 at this time, so the newer feed is the one in use.
    EXPECT_EQ(text("miniCountdown"), "25:00") << "the feed kept while hidden, at the new time";
    now = start + 10 * minute;
    bridge.refresh();
    settle();
    EXPECT_EQ(text("miniCountdown"), "20:00");
}
