/*
 * Checks the functions that turn the store's state and a clock time into what the host should
 * show, play or wait for. No supervisor is started here: the fixture supplies the store, the fake
 * clock and the text function. Table rows bring the state into shape through store actions, and
 * the test body then calls one function and compares the whole result. Order matters, since a
 * block has to start at 09:00 before the clock moves on. Texts come back as their key and
 * parameters, so the expectations show which message was chosen and with which numbers.
 */
#include "host/supervisor_fixture.h"
#include "host/supervisor_outputs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::ElementsAreArray;

// Declared early because the two types need each other: the case holds functions that take the
// test, and the test is parameterised by the case.
class PictureTest;

// The alarm ids are compared in order. A row may leave out check when the ids and the tray state
// say enough.
struct PictureCase {
    std::string name;
    std::function<void(PictureTest&)> arrange;
    std::vector<std::string> alarmIds;
    std::string trayState;
    std::function<void(const AlarmsAndTray&, PictureTest&)> check = {};
};

// The rows are plain lambdas outside the class and cannot reach the fixture's protected members,
// so these public wrappers open up what they need.
class PictureTest : public SupervisorFixture, public ::testing::WithParamInterface<PictureCase> {
public:
    // A starter value is passed on to startBlock. One row gives 20 for a 25-minute block and loses
    // the wrap-up alarm that the same block has without it.
    void work(std::int64_t minutes, std::optional<double> starter = std::nullopt) {
        planBlock("work", minutes, true, starter);
    }
    void run(const std::string& kind, std::int64_t minutes) { planBlock(kind, minutes); }
    void planOnly() { planBlock("work", 25, false); }
    void bootOnly() { boot(); }
    // Moves the clock forward from where it stands, while clockAt sets a time of day.
    void later(double minutes) { advanceMinutes(minutes); }
    void clockAt(const std::string& time) { setClock(time); }
    ApplicationStore& s() { return *store; }
    static Instant at(const std::string& time) { return StoreTest::at(time); }
};

// Throws when the id is missing, which fails the test with a clear message. The result points into
// the picture, so it must not outlive it.
const Alarm& alarmNamed(const AlarmsAndTray& picture, const std::string& id) {
    for (const auto& alarm : picture.alarms) {
        if (alarm.id == id) {
            return alarm;
        }
    }
    throw std::runtime_error("no alarm " + id);
}

// The expected values rest on the fixture's settings: a start at 09:00, two minutes of wrap-up,
// extensions of 15 minutes, a cap of 90 minutes and a working day that ends at 17:30.
const std::vector<PictureCase> pictureCases = {
    {"RunningWorkBlock",
     [](PictureTest& t) {
         t.work(25);
         t.later(4.5); // 20.5 minutes left
     },
     {"wrap:b1", "bell:b1", "day-end"},
     "running",
     [](const AlarmsAndTray& p, PictureTest&) {
         // 25 minutes from 09:00 put the bell at 09:25, and the wrap-up two minutes before it at
         // 09:23.
         const Alarm& wrap = alarmNamed(p, "wrap:b1");
         EXPECT_EQ(wrap, (Alarm{"wrap:b1", PictureTest::at("09:23"), "notify.wrapTitle",
                                "notify.wrapBody(count=2)", true}));
         EXPECT_EQ(alarmNamed(p, "bell:b1"),
                   (Alarm{"bell:b1", PictureTest::at("09:25"), "notify.bellTitle",
                          "notify.bellBody(minutes=15)", true}));
         EXPECT_EQ(alarmNamed(p, "day-end"),
                   (Alarm{"day-end", PictureTest::at("17:30"), "notify.dayEndTitle",
                          "notify.dayEndBody", true}));
         // While the block runs the title stays empty, and the end time, prefix and full length
         // are given separately. The tooltip shows the remaining 20.5 minutes as 21.
         TrayStatus expected{"",
                             "tray.running(title=Write,minutes=21)",
                             PictureTest::at("09:25"),
                             "✍️ ",
                             "running",
                             "Write",
                             25 * msPerMinute,
                             std::nullopt,
                             "#FF7A59"};
         EXPECT_EQ(p.tray, expected);
     }},
    {"PausedBlockKeepsOnlyTheDayEnd",
     [](PictureTest& t) {
         t.work(25);
         t.later(5);
         t.s().togglePause();
     },
     {"day-end"},
     "paused",
     [](const AlarmsAndTray& p, PictureTest&) {
         EXPECT_EQ(p.tray.title, "⏸");
         EXPECT_EQ(p.tray.tooltip, "tray.paused(title=Write)");
         EXPECT_EQ(p.tray.prefix, "");
         // A paused block has no known end, so the tray gets a fixed progress in its place: 5 of
         // 25 minutes is 0.2.
         EXPECT_FALSE(p.tray.endsAt);
         ASSERT_TRUE(p.tray.progress);
         EXPECT_DOUBLE_EQ(*p.tray.progress, 0.2);
         EXPECT_EQ(p.tray.colour, "#FF7A59");
     }},
    {"BellPhaseHasNoBlockAlarms",
     [](PictureTest& t) {
         t.work(25);
         // One minute past the end, so both block alarms lie in the past. Progress stops at 1.0
         // and does not grow to 26/25.
         t.later(26);
     },
     {"day-end"},
     "bell",
     [](const AlarmsAndTray& p, PictureTest&) {
         EXPECT_EQ(p.tray.title, "✍️ ✓");
         EXPECT_EQ(p.tray.tooltip, "tray.bell(title=Write)");
         EXPECT_EQ(p.tray.progress, 1.0);
         EXPECT_FALSE(p.tray.endsAt);
         EXPECT_EQ(p.tray.prefix, "");
     }},
    {"StarterLengthHasNoWrapUp",
     [](PictureTest& t) { t.work(25, 20); },
     {"bell:b1", "day-end"},
     "running"},
    {"BlockShorterThanTenMinutesHasNoWrapUp",
     [](PictureTest& t) { t.work(8); },
     {"bell:b1", "day-end"},
     "running"},
    {"NoWrapUpTimeHasNoWrapUp",
     [](PictureTest& t) {
         t.work(25);
         // With no wrap-up time, that alarm would fall on the same instant as the bell.
         t.s().updateSettings({{"wrapUpMinutes", 0}});
     },
     {"bell:b1", "day-end"},
     "running"},
    {"NotificationsOffStillSchedulesSilently",
     [](PictureTest& t) {
         t.work(25);
         t.s().updateSettings({{"notificationsEnabled", false}});
     },
     {"wrap:b1", "bell:b1", "day-end"},
     "running",
     [](const AlarmsAndTray& p, PictureTest&) {
         // Switching notifications off keeps the alarms and their times; only the notify mark
         // changes.
         for (const auto& alarm : p.alarms) {
             EXPECT_FALSE(alarm.notify) << alarm.id;
         }
     }},
    {"NoPlanIsIdleWithNothingScheduled",
     [](PictureTest& t) { t.bootOnly(); },
     {},
     "idle",
     [](const AlarmsAndTray& p, PictureTest&) {
         // Starts from the default values and compares the whole status, so a title, colour or end
         // time left over from a block would fail.
         TrayStatus idle;
         idle.tooltip = "tray.idle";
         idle.state = "idle";
         EXPECT_EQ(p.tray, idle);
     }},
    {"ClosedDayHasNoDayEnd",
     [](PictureTest& t) {
         t.planOnly();
         t.s().closeDay(std::nullopt, "");
     },
     {},
     "idle"},
    {"PastTheWorkEndHasNoDayEnd",
     [](PictureTest& t) {
         t.planOnly();
         // Exactly the end of the working day: the reminder is already dropped at that instant,
         // not only after it.
         t.clockAt("17:30");
     },
     {},
     "idle"},
    {"HabitBellNamesTheHabitAndTheThemeColourStaysOutOfTheTray",
     [](PictureTest& t) { t.run("habit", 10); },
     {"bell:b1", "day-end"},
     "running",
     [](const AlarmsAndTray& p, PictureTest&) {
         const Alarm& bell = alarmNamed(p, "bell:b1");
         EXPECT_EQ(bell.title, "notify.transitionTitle(title=Stretch)");
         EXPECT_EQ(bell.body, "notify.habitBody");
         EXPECT_EQ(p.tray.label, "Stretch");
         // The habit's colour is a theme name, which the tray does not get; the mini timer does.
         EXPECT_EQ(p.tray.colour, std::nullopt);
     }},
    {"BreakBell",
     [](PictureTest& t) { t.run("break", 5); },
     {"bell:b1", "day-end"},
     "running",
     [](const AlarmsAndTray& p, PictureTest&) {
         EXPECT_EQ(alarmNamed(p, "bell:b1").body, "notify.breakBody");
         EXPECT_EQ(p.tray.colour, std::nullopt);
     }},
    {"BlockAtTheCapCannotBeExtended",
     [](PictureTest& t) { t.work(90); },
     {"wrap:b1", "bell:b1", "day-end"},
     "running",
     [](const AlarmsAndTray& p, PictureTest&) {
         // At 90 minutes nothing can be added, so the text must not offer more time.
         EXPECT_EQ(alarmNamed(p, "bell:b1").body, "notify.capBody");
     }},
    {"ExtensionShortenedByTheCap",
     [](PictureTest& t) { t.work(80); },
     {"wrap:b1", "bell:b1", "day-end"},
     "running",
     [](const AlarmsAndTray& p, PictureTest&) {
         // 80 plus the usual 15 would be 95, so only the 10 minutes up to the cap are offered.
         EXPECT_EQ(alarmNamed(p, "bell:b1").body, "notify.bellBody(minutes=10)");
     }},
};

TEST_P(PictureTest, AlarmsAndTray) {
    const PictureCase& c = GetParam();
    // Has to run first, since the state and the clock are read when the picture is made.
    c.arrange(*this);
    const AlarmsAndTray picture = alarmsAndTrayFor(state(), clock, text);
    std::vector<std::string> ids;
    for (const auto& alarm : picture.alarms) {
        ids.push_back(alarm.id);
    }
    EXPECT_THAT(ids, ElementsAreArray(c.alarmIds));
    EXPECT_EQ(picture.tray.state, c.trayState);
    if (c.check) {
        c.check(picture, *this);
    }
}

INSTANTIATE_TEST_SUITE_P(Supervisor, PictureTest, ::testing::ValuesIn(pictureCases),
                         [](const auto& info) { return info.param.name; });

class FeedTest : public SupervisorFixture {};

TEST_F(FeedTest, ThemeColourReachesTheMiniTimerUnchanged) {
    planBlock("habit", 10);
    const TimerFeed feed = timerFeedFor(state(), text);
    ASSERT_TRUE(feed.active);
    EXPECT_EQ(feed.active->colour, "--qm-teal");
    EXPECT_EQ(feed.active->title, "Stretch");
    EXPECT_EQ(feed.active->kind, "habit");
    EXPECT_EQ(feed.active->timer, state().active->timer);
    EXPECT_EQ(feed.cfg, timerConfig(*state().settings));
    // The same state gives the tray no colour, because only the feed may carry a theme name.
    EXPECT_EQ(alarmsAndTrayFor(state(), clock, text).tray.colour, std::nullopt);
}

TEST_F(FeedTest, NoBlockFeedsNoneAndFollowsTheNumbersSetting) {
    boot();
    store->updateSettings({{"showTimerNumbers", false}});
    const TimerFeed feed = timerFeedFor(state(), text);
    EXPECT_FALSE(feed.active);
    EXPECT_FALSE(feed.showNumbers);
}

// Letter case is kept as given. "FF7A590" has the right length of seven but no hash, and "#FF7A5G"
// differs only in its last digit, so neither a length check nor a prefix check is enough alone.
TEST(HexColour, OnlyHashAndSixHexDigits) {
    EXPECT_EQ(hexColourOf("#FF7a59"), "#FF7a59");
    for (const char* other : {"#f00", "--qm-teal", "var(--qm-sky)", "#FF7A5G", "FF7A590", ""}) {
        EXPECT_EQ(hexColourOf(other), std::nullopt) << other;
    }
}

// A missing expected kind means silence. The volume is the same in all rows and must be reported
// even then.
struct NoiseCase {
    std::string name;
    bool focusSound;
    std::string soundKind;
    std::string blockKind; // empty: no block
    double minutesIn;      // into a 25-minute block
    bool paused;
    std::optional<NoiseKind> expected;
};

class NoiseTest : public SupervisorFixture, public ::testing::WithParamInterface<NoiseCase> {};

TEST_P(NoiseTest, PlaysOnlyInAWorkBlocksFocus) {
    const NoiseCase& c = GetParam();
    if (c.blockKind.empty()) {
        boot();
    } else {
        planBlock(c.blockKind, 25);
    }
    store->updateSettings(
        {{"focusSound", c.focusSound}, {"focusSoundKind", c.soundKind}, {"focusSoundVolume", 0.7}});
    // Minute 24 of 25 is already wrap-up and still has noise; minute 26 is past the bell and has
    // none.
    advanceMinutes(c.minutesIn);
    if (c.paused) {
        store->togglePause();
    }
    EXPECT_EQ(focusNoiseFor(state(), clock), (FocusNoise{c.expected, 0.7}));
}

INSTANTIATE_TEST_SUITE_P(
    Supervisor, NoiseTest,
    ::testing::Values(NoiseCase{"PinkInFocus", true, "pink", "work", 1, false, NoiseKind::Pink},
                      NoiseCase{"White", true, "white", "work", 1, false, NoiseKind::White},
                      NoiseCase{"UnknownKindIsPink", true, "brown", "work", 1, false,
                                NoiseKind::Pink},
                      NoiseCase{"WrapUp", true, "pink", "work", 24, false, NoiseKind::Pink},
                      NoiseCase{"Bell", true, "pink", "work", 26, false, std::nullopt},
                      NoiseCase{"Paused", true, "pink", "work", 1, true, std::nullopt},
                      NoiseCase{"BreakBlock", true, "pink", "break", 1, false, std::nullopt},
                      NoiseCase{"SettingOff", false, "pink", "work", 1, false, std::nullopt},
                      NoiseCase{"NoBlock", true, "pink", "", 1, false, std::nullopt}),
    [](const auto& info) { return info.param.name; });

// No expected value means that time alone changes nothing, and only a store action can.
struct NextChangeCase {
    std::string name;
    std::string blockKind; // empty: no block
    std::int64_t blockMinutes;
    double minutesIn;
    bool paused;
    std::optional<std::string> expected; // a clock time of the fixture's day, or "midnight"
};

class NextChangeTest : public SupervisorFixture,
                       public ::testing::WithParamInterface<NextChangeCase> {};

// A hidden main window's supervisor sleeps until this instant, so a missed one is a missed cue.
TEST_P(NextChangeTest, IsTheNextPhaseOrMidnight) {
    const NextChangeCase& c = GetParam();
    if (c.blockKind.empty()) {
        boot();
    } else {
        planBlock(c.blockKind, c.blockMinutes);
    }
    advanceMinutes(c.minutesIn);
    // Pausing comes after the clock has moved, so that the timer stops in the phase the row
    // describes.
    if (c.paused) {
        store->togglePause();
    }
    std::optional<Instant> expected;
    // Compares optional with optional, so a row without a value is simply unequal and is not read.
    if (c.expected == std::optional<std::string>("midnight")) {
        // The at() helper gives times of the fixture's own day, so the coming midnight is worked
        // out from the next day's start.
        expected = dayStart(addDays(day, 1));
    } else if (c.expected) {
        expected = at(*c.expected);
    }
    EXPECT_EQ(nextSupervisorChange(state(), clock), expected);
}

// Paused and past-the-bell rows expect no instant, not even midnight, because the day is not
// reloaded while a block is active.
INSTANTIATE_TEST_SUITE_P(
    Supervisor, NextChangeTest,
    ::testing::Values(NextChangeCase{"FocusWaitsForTheWrapUp", "work", 25, 4.5, false, "09:23"},
                      NextChangeCase{"WrapUpWaitsForTheBell", "work", 25, 23.5, false, "09:25"},
                      NextChangeCase{"AShortBlockHasNoWrapUp", "work", 5, 1, false, "09:05"},
                      NextChangeCase{"AShortBreakRingsAtItsEnd", "break", 8, 2, false, "09:08"},
                      NextChangeCase{"PausedWaitsForTheStore", "work", 25, 5, true, std::nullopt},
                      NextChangeCase{"PastTheBellWaitsForTheStore", "work", 25, 26, false,
                                     std::nullopt},
                      NextChangeCase{"NoBlockWaitsForMidnight", "", 0, 0, false, "midnight"}),
    [](const auto& info) { return info.param.name; });

// The loaded day is still the old one at 00:30 on the next. The answer is the current time, so the
// reload is due at once and does not wait for another midnight.
TEST_F(SupervisorFixture, ADayThatHasAlreadyTurnedIsNow) {
    boot();
    setClock("00:30", addDays(day, 1));
    EXPECT_EQ(nextSupervisorChange(state(), clock), clock);
}

} // namespace
} // namespace qm::test
