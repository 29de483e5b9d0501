/*
 * Tests the rules behind the web platform first as plain functions with tables of cases, then the
 * platform itself as createWebPlatform builds it. The fixture hands it ports that record what the
 * platform asks for, so titles, notifications, downloads and key handlers land in members the
 * tests read. Time comes from fake timers, so alarms and wake checks run when a test advances
 * them. Posted tasks run at once, so an event has arrived by the time the call that sent it
 * returns. Tests that need a port missing build a second platform from changed ports.
 */
#include "fake_timers.h"
#include "host/host_commands.h"
#include "host/web_platform.h"
#include "host/web_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TrayStatus trayStatus(std::string title, std::string tooltip,
                      std::optional<std::int64_t> endsAt = std::nullopt) {
    TrayStatus status;
    status.title = std::move(title);
    status.tooltip = std::move(tooltip);
    status.endsAt = endsAt;
    return status;
}

TEST(WebRules, TheWindowTitleShowsTheTooltipOnlyWhileABlockIsOn) {
    struct Case {
        TrayStatus status;
        std::string title;
    };
    // Either a non-empty title or an end instant marks a block as on. The fourth case has no title
    // but ends at 1'000, so its tooltip still goes in front of the app name.
    const Case cases[] = {
        {{}, "Quillmoth"},
        {trayStatus("", "Writing — 12 min left"), "Quillmoth"}, // a tooltip alone is idle
        {trayStatus("12:00", "Writing — 12 min left"), "Writing — 12 min left · Quillmoth"},
        {trayStatus("", "Writing — 12 min left", 1'000), "Writing — 12 min left · Quillmoth"},
        {trayStatus("Time's up", "Time's up"), "Time's up · Quillmoth"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(webWindowTitle(c.status), c.title) << c.status.tooltip;
    }
}

TEST(WebRules, AlarmDelaysAndWakeGaps) {
    EXPECT_EQ(alarmDelayMs(10'000, 4'000), 6'000);
    EXPECT_EQ(alarmDelayMs(4'000, 4'000), 0);
    EXPECT_EQ(alarmDelayMs(1'000, 4'000), 0); // passed: at once

    struct Case {
        std::int64_t previous, now;
        std::optional<std::int64_t> gap;
    };
    // The one second between checks is taken off first, and only what exceeds 30 s counts. From 0
    // to 31'000 leaves exactly 30'000, which is no wake; 31'001 leaves 30'001, which is.
    const Case cases[] = {
        {0, 1'000, std::nullopt},      {0, 1'250, std::nullopt}, // a late tick is no sleep
        {0, 31'000, std::nullopt},     {0, 31'001, 30'001},
        {5'000, 3'605'000, 3'599'000}, {5'000, 4'000, std::nullopt}, // the clock was set back
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wakeGap(c.previous, c.now), c.gap) << c.previous << " " << c.now;
    }
}

TEST(WebRules, ASavedFileNameStaysAPlainNameInTheFolder) {
    // Only the part after the last slash or backslash is kept, and control characters are dropped
    // from it. Where that leaves nothing, or just "." or "..", a fixed name takes its place:
    // "sub/dir/" ends in a slash, so nothing is left of it. Letters outside ASCII stay.
    const std::pair<std::string, std::string> cases[] = {
        {"quillmoth-history-2026-12-14.csv", "quillmoth-history-2026-12-14.csv"},
        {"../../.bashrc", ".bashrc"},
        {"/etc/passwd", "passwd"},
        {"..\\..\\export.json", "export.json"},
        {"sub/dir/", "quillmoth-export"},
        {"..", "quillmoth-export"},
        {".", "quillmoth-export"},
        {"", "quillmoth-export"},
        {"two\nlines\t.json", "twolines.json"},
        {"Wochenübersicht.json", "Wochenübersicht.json"},
    };
    for (const auto& [requested, safe] : cases) {
        EXPECT_EQ(safeDownloadName(requested), safe) << requested;
    }
}

TEST(WebRules, TheAlternativesOfAFileNameInUseAreNumbered) {
    struct Case {
        std::string name;
        int n;
        std::string numbered;
    };
    // The number goes before the last dot, so "week.2026.csv" keeps its first dot. A dot that
    // opens the name starts no extension, so ".hidden" gets its number at the end. Zero means the
    // name as asked for.
    const Case cases[] = {
        {"export.json", 0, "export.json"},       {"export.json", 1, "export (1).json"},
        {"export.json", 12, "export (12).json"}, {"notes", 1, "notes (1)"},
        {".hidden", 1, ".hidden (1)"},           {"week.2026.csv", 2, "week.2026 (2).csv"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numberedDownloadName(c.name, c.n), c.numbered) << c.name << " " << c.n;
    }
}

class WebPlatformTest : public ::testing::Test {
protected:
    static constexpr std::int64_t start = 1'765'000'000'000;

    // Builds a fresh set on each call, so a test can clear one port and create another platform.
    // The lambdas hold this fixture by pointer and must not be called after it is gone.
    WebPlatformPorts ports() {
        WebPlatformPorts p;
        p.now = [this] { return timers.now(); };
        p.startTimer = timers.starter();
        // Running the task in place keeps the tests free of an event loop: what a listener
        // recorded can be checked on the next line.
        p.post = [](EventBus::Task task) { task(); };
        p.setWindowTitle = [this](const std::string& title) { titles.push_back(title); };
        p.showWindow = [this] { ++shown; };
        p.notify = [this](const std::string& title, const std::string&) {
            notifications.push_back(title);
        };
        // Handlers are kept under ids that are not reused, so a removal function called late
        // cannot erase a handler added after its own.
        p.watchKeys = [this](std::function<bool(const KeyPress&)> handler) {
            const int id = nextKeyHandler++;
            keyHandlers[id] = std::move(handler);
            return [this, id] { keyHandlers.erase(id); };
        };
        p.writeDownload = [this](const std::string& name, const std::string& text) {
            downloads.emplace_back(name, text);
            return SaveOutcome{true, {}};
        };
        return p;
    }

    // True when some handler took the press, as the window would stop it.
    bool press(const KeyPress& key) {
        bool taken = false;
        // Loops over a copy, because a handler may unregister shortcuts and so erase itself from
        // the map during the call.
        for (const auto& [id, handler] : std::map(keyHandlers)) {
            // The handler stands left of the || so that it runs even when an earlier one already
            // took the press.
            taken = handler(key) || taken;
        }
        return taken;
    }

    // Subscribes to the platform in place at the time of the call. A test that swaps the platform
    // has to do so first, or the alarms of the new one go unseen.
    void watchAlarms() {
        unsubscribes.push_back(
            platform->onAlarm([this](const std::string& id) { fired.push_back(id); }));
    }

    test::FakeTimers timers{start};
    std::vector<std::string> titles;
    int shown = 0;
    std::vector<std::string> notifications;
    std::map<int, std::function<bool(const KeyPress&)>> keyHandlers;
    int nextKeyHandler = 0;
    std::vector<std::pair<std::string, std::string>> downloads;
    std::vector<std::string> fired;
    std::vector<Unsubscribe> unsubscribes;
    // Declared last because ports() already needs the timers when this is initialised, and so that
    // the platform is destroyed before the members its ports write to.
    std::shared_ptr<PlatformServices> platform = createWebPlatform(ports());
};

TEST_F(WebPlatformTest, IsTheWebKindOfThisSystem) {
    EXPECT_EQ(platform->kind(), "web");
    EXPECT_EQ(platform->os(), detectOs());
}

TEST_F(WebPlatformTest, SchedulingAgainReplacesEveryEarlierAlarm) {
    watchAlarms();
    platform->scheduleAlarms({{"bell", start + 5'000, "Time's up", "", true},
                              {"end", start + 10'000, "Day ends", "", true}});
    timers.advance(1'000);
    // At 1 s neither "bell" nor "end" is due yet. The next 60 s pass both of their instants, so
    // either one showing up in the list would mean its timer outlived the new schedule.
    platform->scheduleAlarms({{"bell-2", start + 7'000, "Time's up again", "", true}});
    timers.advance(60'000);
    EXPECT_THAT(fired, ElementsAre("bell-2"));
    EXPECT_THAT(notifications, ElementsAre("Time's up again"));

    platform->scheduleAlarms({});
    EXPECT_EQ(timers.waiting(), 0);
}

TEST_F(WebPlatformTest, AnAlarmWhoseInstantPassedFiresAtOnce) {
    watchAlarms();
    platform->scheduleAlarms({{"late", start - 90'000, "Missed", "", false},
                              {"later", start + 2'000, "Soon", "", true}});
    // An instant 90 s in the past gives a delay of zero, so the timer is due without the clock
    // moving.
    timers.advance(0);
    EXPECT_THAT(fired, ElementsAre("late"));
    EXPECT_THAT(notifications, IsEmpty()); // it asked for no notification
    timers.advance(2'000);
    EXPECT_THAT(fired, ElementsAre("late", "later"));
    EXPECT_THAT(notifications, ElementsAre("Soon"));
}

TEST_F(WebPlatformTest, WithoutDesktopNotificationsAlarmsStillArrive) {
    WebPlatformPorts quiet = ports();
    // The port is optional: without it the notification is skipped, and the listener must still
    // hear of the alarm.
    quiet.notify = nullptr;
    platform = createWebPlatform(std::move(quiet));
    watchAlarms();
    platform->scheduleAlarms({{"bell", start + 1'000, "Time's up", "", true}});
    EXPECT_NO_THROW(timers.advance(1'000));
    EXPECT_THAT(fired, ElementsAre("bell"));
    EXPECT_THAT(notifications, IsEmpty());
}

TEST_F(WebPlatformTest, AnAlarmOfAPlatformGoneDoesNothing) {
    watchAlarms();
    platform->scheduleAlarms({{"bell", start + 1'000, "Time's up", "", true}});
    // The fake timers outlive the platform, so a callback still waiting in them must not reach
    // into the destroyed object.
    platform.reset();
    EXPECT_NO_THROW(timers.advance(5'000));
    EXPECT_THAT(fired, IsEmpty());
    EXPECT_THAT(notifications, IsEmpty());
}

TEST_F(WebPlatformTest, ALongGapBetweenChecksIsReportedAsAWake) {
    std::vector<std::int64_t> gaps;
    const Unsubscribe stop = platform->onWake([&](std::int64_t gap) { gaps.push_back(gap); });
    timers.advance(10'000);
    EXPECT_THAT(gaps, IsEmpty());

    timers.jump(45'000); // asleep: the next check comes 45 s late
    timers.advance(0);
    // The last check ran at 10 s and the next was due one second later, so a jump of 45'000 is
    // reported as 44'000.
    EXPECT_THAT(gaps, ElementsAre(44'000));
    // The late check becomes the new starting point, so the same gap is not reported twice.
    timers.advance(5'000);
    EXPECT_THAT(gaps, ElementsAre(44'000));

    stop();
    // Ending the subscription must also end the repeating check, not just mute it.
    EXPECT_EQ(timers.waiting(), 0);
    timers.jump(120'000);
    timers.advance(3'000);
    EXPECT_THAT(gaps, ElementsAre(44'000));
}

TEST_F(WebPlatformTest, AShortcutIsAKeyPressOfTheWindow) {
    int captures = 0;
    ASSERT_TRUE(platform->registerShortcut("CommandOrControl+Shift+Space", [&] { ++captures; }));

    const KeyPress ctrlShiftSpace{.control = true, .shift = true, .key = " ", .code = "Space"};
    const KeyPress ctrlSpace{.control = true, .key = " ", .code = "Space"};
    const KeyPress shiftSpace{.shift = true, .key = " ", .code = "Space"};
    EXPECT_TRUE(press(ctrlShiftSpace));
    // Each modifier of the shortcut is required. A press that lacks one is not taken, so it stays
    // available to the window.
    EXPECT_FALSE(press(ctrlSpace));
    EXPECT_FALSE(press(shiftSpace));
    EXPECT_EQ(captures, 1);

    platform->unregisterAllShortcuts();
    EXPECT_THAT(keyHandlers, IsEmpty());
    EXPECT_FALSE(press(ctrlShiftSpace));
    EXPECT_EQ(captures, 1);
}

TEST_F(WebPlatformTest, TheTrayStatusBecomesTheWindowTitleAndTrayActionsNeverCome) {
    bool trayAction = false;
    unsubscribes.push_back(platform->onTrayAction([&](const std::string&) { trayAction = true; }));
    platform->setTrayStatus(trayStatus("24:59", "Deep work — 25 min left", start + 1'500'000));
    platform->setTrayStatus({});
    EXPECT_THAT(titles, ElementsAre("Deep work — 25 min left · Quillmoth", "Quillmoth"));
    // Even an event sent under the tray action's own name does not reach an onTrayAction listener
    // here.
    platform->broadcast(hostEvent::trayAction, "start");
    EXPECT_FALSE(trayAction);
}

TEST_F(WebPlatformTest, OverlaysAndOtherListenersHearTheirEventsInTheProcess) {
    std::vector<std::string> heard;
    // showCapture sends two of these, the web event and then the host event, while hideCapture and
    // hideSelf both send the same close event. That is why five names give seven entries.
    for (const char* name : {webEvent::captureOpen, webEvent::captureClose, webEvent::mini,
                             hostEvent::captureOpen, "parking-changed"}) {
        unsubscribes.push_back(platform->listen(name, [&heard, name](const Json& payload) {
            heard.push_back(std::string(name) + (payload.is_null() ? "" : " " + payload.dump()));
        }));
    }
    platform->showCapture();
    platform->hideCapture();
    platform->hideSelf();
    platform->setMiniTimerVisible(true);
    platform->setMiniTimerVisible(false);
    platform->broadcast("parking-changed", Json{{"id", "p1"}});
    platform->showMain();
    EXPECT_THAT(heard, ElementsAre("qm:capture-open", "capture-open", "qm:capture-close",
                                   "qm:capture-close", "qm:mini true", "qm:mini false",
                                   R"(parking-changed {"id":"p1"})"));
    // showMain goes to the window port and adds no entry to the list.
    EXPECT_EQ(shown, 1);

    for (const auto& unsubscribe : unsubscribes) {
        unsubscribe();
    }
    platform->showCapture();
    EXPECT_EQ(heard.size(), 7u);
}

TEST_F(WebPlatformTest, SavingAFileWritesADownload) {
    std::optional<SaveOutcome> outcome;
    platform->saveTextFile("history.csv", "date,minutes\n", [&](SaveOutcome o) { outcome = o; });
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->saved);
    EXPECT_THAT(downloads,
                ElementsAre(std::pair<std::string, std::string>("history.csv", "date,minutes\n")));

    WebPlatformPorts noFolder = ports();
    noFolder.writeDownload = nullptr;
    platform = createWebPlatform(std::move(noFolder));
    platform->saveTextFile("history.csv", "x", [&](SaveOutcome o) { outcome = o; });
    // The outcome still held true from the first save, so false proves that the callback ran again
    // for the refused one.
    EXPECT_FALSE(outcome->saved);
    EXPECT_FALSE(outcome->error.empty());
}

} // namespace
} // namespace qm
