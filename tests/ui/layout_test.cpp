// Every screen state, in light and dark, wide and at the narrowest window:
// no visible text is cut, no two controls lie on one another, and every
// keyboard stop has a name a screen reader can read.

#include "day_fixture.h"
#include "gallery_fixture.h"
#include "host/fake_platform.h"
#include "host/host_commands.h"
#include "host/timer_feed.h"
#include "layout_checks.h"
#include "planning/block_draft.h"
#include "planning/block_timer.h"
#include "small_window_host.h"
#include "storage/database_file.h"
#include "theme_probe.h"
#include "ui/capture_bridge.h"
#include "ui/mini_timer_bridge.h"

#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <functional>
#include <gmock/gmock.h>

using namespace qm;
using ::testing::IsEmpty;

namespace qm::testing {
namespace {

// Takes each screen through scripted states and expects layoutFaults to return nothing in the
// states it reaches. The main window is driven by the journeys table: one Journey is one parameter
// of ScreenLayout, and its steps change the store, the clock or the address of the same fixture,
// so a step inherits what the earlier ones left. The mini timer, the capture window and the
// gallery run in FixedSizeLayout instead, which has its own QML engine and sets the theme object
// directly rather than through stored settings. Clock moves are in milliseconds, with minute as
// their unit.
constexpr std::int64_t minute = 60'000;

// Declared ahead because Step takes a reference to it, while the class itself needs Journey as its
// parameter type.
class ScreenLayout;

// One state on the way, and how to get there from the one before.
struct Step {
    const char* state;
    // Returns nothing, so a step that misses its state can say so only through a test failure,
    // which the test body looks for after the call.
    std::function<void(ScreenLayout&)> reach;
};

// A walk through the screens from a fresh window on Monday morning; each
// step is checked before the next one is taken.
struct Journey {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores. A step's state is only printed and may contain spaces.
    const char* name;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// Journey would be shown as raw bytes.
void PrintTo(const Journey& journey, std::ostream* out) {
    *out << journey.name;
}

// The using lines make the fixture's helpers public, because the steps are lambdas and free
// functions that call them from outside the class.
class ScreenLayout : public DayFixture, public ::testing::WithParamInterface<Journey> {
public:
    using DayFixture::addHabit;
    using DayFixture::addProject;
    using DayFixture::advance;
    using DayFixture::clickOn;
    using DayFixture::fillTheDay;
    using DayFixture::go;
    using DayFixture::item;
    using DayFixture::key;
    using DayFixture::now;
    using DayFixture::scrollTo;
    using DayFixture::setNow;
    using DayFixture::startOnFocus;
    using DayFixture::store;
    using DayFixture::type;
    using DayFixture::typeText;
    using DayFixture::waitFor;

    void startWork(const Project& project, double minutes) {
        ApplicationStore::BlockRequest request;
        request.projectId = std::optional<std::string>(project.id);
        request.minutes = minutes;
        startOnFocus(request);
    }

    // Both are set by park and blank until then. The focus steps start blocks with these ids, so
    // the parking step has to come before them in the same journey.
    Project novel;
    Project garden;
};

// Puts the projects and habits in before the prompt opens, then polls until the start button can
// be used. The button is tested for null first because it may not exist yet when the polling
// begins.
void openPlanner(ScreenLayout& s) {
    s.addProject("Novel", "Halfway through chapter 3's intro.");
    s.addProject("Garden with a rather long project name");
    s.addHabit("Walk", 10);
    s.addHabit("Tea", 5, "09:30");
    s.store().openSessionPrompt();
    s.store().notifyListeners();
    s.waitFor("sessionPlannerDialog");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return s.item("sessionStart") && s.item("sessionStart")->isEnabled(); }));
}

// Builds a plan with blocks at different stages: one is started, run for 30 minutes and completed,
// then a planned block of Beta is started by its id, and finally a 40-minute work block without a
// project is added. The page is opened last, when all of this is in the store.
void planWithEveryKindOfBlock(ScreenLayout& s) {
    const Project alpha = s.addProject("Alpha", "Outline the second chapter");
    const Project beta = s.addProject("Beta with a rather long project name");
    const Habit tea = s.addHabit("Tea", 5, "09:30");
    s.addHabit("Walk", 10);
    const std::vector<std::string> focus = {alpha.id, beta.id};
    s.store().savePlan("medium", focus, s.store().draftSession(60, "medium", focus, {tea.id}), 60);
    s.store().startBlock();
    s.advance(30 * minute);
    s.store().finishActive("completed");
    // Stops at the first match: one running block is enough, and the list being walked belongs to
    // the state that startBlock may change.
    for (const Block& block : *s.store().state().blocks) {
        if (block.status == "planned" && block.projectId == beta.id) {
            s.store().startBlock(block.id);
            break;
        }
    }
    s.store().addBlock({"work", std::nullopt, std::nullopt, std::nullopt, "", 40});
    s.store().dismissMoment();
    s.store().notifyListeners();
    s.go("/plan");
    s.waitFor("planEditView");
}

// The first thought belongs to Novel and the other two to no project, so the list holds both kinds
// of row. The projects are kept in the fixture for later steps.
void park(ScreenLayout& s) {
    s.novel = s.addProject("Novel",
                           "Halfway through chapter 3's intro.\nNext: the example about Lisbon.");
    s.garden = s.addProject("Garden", "Sketch where the beans go.");
    s.store().capture("Look up the tram lines in Lisbon", s.novel.id);
    s.store().capture("Renew the passport before March");
    s.store().capture("Ask Ana about the seed swap");
    s.store().notifyListeners();
}

const Journey journeys[] = {
    {"welcome",
     {{"welcome",
       [](ScreenLayout& s) {
           s.go("/onboarding");
           s.waitFor("onboardingScreen");
       }}}},
    {"today",
     {{"ready", [](ScreenLayout& s) { s.waitFor("todayReady"); }},
      {"shortcuts dialog",
       [](ScreenLayout& s) {
           s.type('?');
           s.waitFor("shortcutsDialog");
       }},
      {"next up",
       [](ScreenLayout& s) {
           // Closes the shortcuts dialog that the step before left open.
           s.key(Qt::Key_Escape);
           s.fillTheDay();
           s.go("/");
           s.waitFor("todayNextUp");
       }},
      {"in progress",
       [](ScreenLayout& s) {
           s.store().startBlock();
           s.advance(12 * minute);
           s.go("/");
           s.waitFor("todayInProgress");
       }},
      {"day end",
       [](ScreenLayout& s) {
           s.store().finishActive("completed", std::string("Next: the Lisbon example"));
           // Counted from the start of the day, not from the current time: nine hours after 09:00,
           // whatever the earlier steps have already used up.
           s.setNow(dayFixtureStart + 9 * 60 * minute); // 18:00
           s.go("/");
           s.waitFor("todayDayEnd");
       }},
      {"planner dialog, continuing",
       [](ScreenLayout& s) {
           s.store().openSessionPrompt();
           s.store().notifyListeners();
           s.waitFor("sessionPlannerDialog");
       }},
      {"planner dialog, unclear length",
       [](ScreenLayout& s) {
           s.clickOn("choice-new");
           s.clickOn("lengthCustom");
           // Emptied first, so the words typed next stand alone and do not join a length already
           // in the field.
           s.waitFor("customLength")->setProperty("text", QString());
           s.typeText("an hour or so");
       }}}},
    {"planner_dialog",
     {{"new", openPlanner},
      {"two hours", [](ScreenLayout& s) { s.clickOn("preset-120"); }},
      {"nothing fits",
       [](ScreenLayout& s) {
           // A length of ten minutes would still have room for Tea (5) or Walk (10), so both are
           // logged as done before the short length is typed.
           for (const Habit& habit : *s.store().state().habits) {
               s.store().logHabit(habit.id, "full");
           }
           s.store().notifyListeners();
           s.clickOn("lengthCustom");
           QQuickItem* field = s.waitFor("customLength");
           field->forceActiveFocus();
           field->setProperty("text", QString());
           s.typeText(QStringLiteral("10"));
       }}}},
    {"focus_and_parking",
     {{"focus, nothing running",
       [](ScreenLayout& s) {
           s.go("/focus");
           s.waitFor("focusIdle");
       }},
      {"parking, empty",
       [](ScreenLayout& s) {
           s.go("/parking");
           s.waitFor("parkingEmpty");
       }},
      {"parking, three thoughts",
       [](ScreenLayout& s) {
           park(s);
           s.go("/parking");
           s.waitFor("parkingRow");
       }},
      {"running",
       [](ScreenLayout& s) {
           s.startWork(s.novel, 40);
           ApplicationStore::BlockRequest next;
           next.projectId = std::optional<std::string>(s.garden.id);
           next.minutes = 25;
           s.store().addBlock(next);
           // 12:31 into a 40-minute block leaves 27:29. The second block was added before this, so
           // the running one has something after it.
           s.advance(12 * minute + 31 * 1000);
       }},
      {"paused", [](ScreenLayout& s) { s.store().togglePause(); }},
      {"wrap-up with a breadcrumb",
       [](ScreenLayout& s) {
           s.store().togglePause();
           // 12:31 and 26:00 make 38:31 of 40 minutes, so 1:29 is left: late enough for the
           // wrap-up, but before the bell.
           s.advance(26 * minute);
           QQuickItem* note = s.waitFor("breadcrumbField");
           // Typed keys go to whichever item has the focus, so the typing waits until the note
           // field has it.
           EXPECT_TRUE(QTest::qWaitFor([&] { return note && note->hasActiveFocus(); }));
           s.typeText(QStringLiteral("Drafted the tram scene."));
       }},
      {"bell",
       [](ScreenLayout& s) {
           // Only 1:29 was left, so 2:05 more takes the block 36 seconds past its end.
           s.advance(2 * minute + 5000);
           s.waitFor("bellCard");
       }},
      {"between blocks",
       [](ScreenLayout& s) {
           s.store().finishActive("completed", std::string("Drafted the tram scene."));
           s.store().notifyListeners();
           s.waitFor("focusTransition");
       }},
      {"bell at the cap",
       [](ScreenLayout& s) {
           s.store().clearLastFinished();
           // The cap is lowered to the block's own 25 minutes, so the end of the block and the cap
           // fall together. The next step raises it to 90 again.
           s.store().updateSettings({{"blockCapMinutes", 25}});
           s.startWork(s.novel, 25);
           s.advance(25 * minute + 5000);
           s.waitFor("bellCard");
       }},
      {"habit wrap-up",
       [](ScreenLayout& s) {
           s.store().finishActive("completed");
           s.store().updateSettings({{"blockCapMinutes", 90}});
           NewHabit habit;
           habit.name = "Stretch";
           habit.anchor = "I finish lunch";
           habit.fullVersion = "stretch for ten minutes";
           habit.tinyVersion = "one long stretch";
           habit.defaultMinutes = 10;
           habit.icon = "🧘";
           ApplicationStore::BlockRequest request;
           request.kind = "habit";
           request.habitId = s.store().createHabit(habit).id;
           request.minutes = 10;
           s.startOnFocus(request);
           s.advance(10 * minute);
           s.waitFor("habitCard");
       }},
      {"quick tasks",
       [](ScreenLayout& s) {
           // The second argument carries the note in the earlier steps and is left out here; the
           // third records that the habit was done in full.
           s.store().finishActive("completed", std::nullopt, std::string("full"));
           for (const char* title :
                {"Reply to Sam about Friday", "Book the dentist", "Pay the water bill"}) {
               s.store().createTask({std::nullopt, title, "today"});
           }
           // It does not matter which task is listed last: one ends up ticked and two stay open,
           // so both kinds of row are checked.
           s.store().setTaskDone(s.store().repos().tasks.listAll().back().id, true);
           ApplicationStore::BlockRequest request;
           request.label = "tasks";
           request.minutes = 25;
           s.startOnFocus(request);
           s.advance(4 * minute);
       }},
      {"away dialog",
       [](ScreenLayout& s) {
           // The gap is handed to the store directly, so the running block's clock does not have
           // to jump 17 minutes to bring up the dialog.
           s.store().setAwayGap(17 * minute);
           s.store().notifyListeners();
           s.waitFor("awayDialog");
       }}}},
    {"plan",
     {{"planner",
       [](ScreenLayout& s) {
           s.addProject("Alpha", "Outline the second chapter");
           s.addProject("Beta with a rather long project name");
           s.addHabit("Walk", 10);
           s.addHabit("Tea", 5, "09:30");
           s.go("/plan");
           s.waitFor("sessionPlanner");
           EXPECT_TRUE(QTest::qWaitFor([&] { return s.item("planLetsGo")->isEnabled(); }, 2000));
       }},
      {"planner scrolled to the list", [](ScreenLayout& s) { s.scrollTo("draftAddWork"); }},
      {"planner with a parked count",
       [](ScreenLayout& s) {
           park(s);
           // The step before left the page scrolled down to the list, so this one returns to the
           // top.
           s.scrollTo("pageTitle");
           s.waitFor("navCount");
       }}}},
    {"plan_edit", {{"every kind of block", planWithEveryKindOfBlock}}},
};

TEST_P(ScreenLayout, NothingIsCutOverlappedOrUnnamed) {
    // With reduced motion a check is less likely to measure an item that is still on its way to
    // its place.
    store().updateSettings({{"motion", "reduced"}});
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(step.state);
        // HasFailure speaks for the whole test so far, so it is read before the step as well. A
        // layout fault found earlier lets the walk go on, while a first failure raised inside
        // reach ends it.
        const bool failedBefore = HasFailure();
        step.reach(*this);
        if (!failedBefore && HasFailure()) {
            return; // the state was not reached; the steps after it depend on it
        }
        for (const Look& look : looks) {
            showLook(store(), ui->window(), look);
            EXPECT_THAT(layoutFaults(ui->window()), IsEmpty()) << lookName(look);
        }
        // The next step starts where a person would: wide and light.
        store().updateSettings({{"theme", "light"}});
        // Relies on the wide look being the first entry of looks.
        ui->window()->resize(looks[0].size);
        QTest::qWait(40);
    }
}

INSTANTIATE_TEST_SUITE_P(Journeys, ScreenLayout, ::testing::ValuesIn(journeys),
                         [](const auto& info) { return std::string(info.param.name); });

// The small windows and the gallery of controls have one size; both themes.
class FixedSizeLayout : public ::testing::Test {
protected:
    void SetUp() override {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        theme = themeOf(engine);
        ASSERT_TRUE(theme);
        theme->setProperty("motionSetting", QStringLiteral("reduced"));
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so theme can still be null
        // here.
        if (theme) {
            theme->setProperty("themeSetting", QStringLiteral("system"));
            theme->setProperty("motionSetting", QStringLiteral("system"));
        }
    }
    // Sets the theme on the object itself and waits briefly, so that bindings and drawing can
    // follow before the window is measured.
    void expectClean(QQuickWindow* window, const std::string& state) {
        for (const char* mode : {"light", "dark"}) {
            theme->setProperty("themeSetting", QString::fromLatin1(mode));
            QTest::qWait(20);
            EXPECT_THAT(layoutFaults(window), IsEmpty()) << state << " " << mode;
        }
    }

    // The mini timer and capture windows are locals of their tests, so they are destroyed before
    // the engine they were made with.
    QQmlApplicationEngine engine;
    QObject* theme = nullptr;
};

// Wraps a timer in an active feed with the same limits for every phase. The timer is taken by
// value and moved in, so a caller can pass the same one several times.
TimerFeed feed(BlockTimer timer, const char* title, const char* colour) {
    TimerFeed value;
    value.active = TimerFeedActive{"b1", "work", title, "📚", colour, std::move(timer)};
    value.cfg = TimerConfig{2 * minute, 90 * minute, 15 * minute};
    value.showNumbers = true;
    return value;
}

TEST_F(FixedSizeLayout, MiniTimerInEachPhase) {
    constexpr Instant start = 1'750'000'000'000;
    const BlockTimer novel = startTimer(start, 40, std::string("b1"));
    // All times refer to a 40-minute timer. At 27:30 it has 12:30 left; paused at minute 20 it is
    // looked at five minutes later; at minute 39 one minute is left, and at minute 41 the end is
    // one minute past.
    const struct {
        const char* name;
        std::optional<TimerFeed> feed;
        Instant at;
    } phases[] = {
        {"idle", std::nullopt, start},
        {"running", feed(novel, "Novel", "#2A9D8F"), start + 27 * minute + 30 * 1000},
        {"paused", feed(*pauseTimer(novel, start + 20 * minute), "Novel", "#2A9D8F"),
         start + 25 * minute},
        {"wrap-up with a long title",
         feed(novel, "Reply to Sam about Friday's long planning meeting", "#7C6FE0"),
         start + 39 * minute},
        {"bell", feed(novel, "Open focus", "--qm-coral"), start + 41 * minute},
    };
    auto platform = std::make_shared<test::FakePlatform>();
    Instant now = start;
    MiniTimerBridge bridge;
    // The bridge reads the time through a reference to now, so assigning now moves its clock. The
    // variable is declared before the bridge and therefore outlives it.
    bridge.connectFeed(platform, [&now] { return now; });
    std::string error;
    auto window = hostMiniTimer(engine, &bridge, &error);
    ASSERT_TRUE(window) << error;
    for (const auto& phase : phases) {
        now = phase.at;
        // The idle phase sends nothing and works because it comes first, before the bridge has
        // received a feed.
        if (phase.feed) {
            platform->deliver(timerStateChannel, toJson(*phase.feed));
        }
        QTest::qWait(20);
        expectClean(window.get(), phase.name);
    }
}

TEST_F(FixedSizeLayout, CaptureWindowInEachStep) {
    // Declared first so that it is destroyed last, after both users of the database file inside
    // it.
    QTemporaryDir folder;
    const std::string path = QDir(folder.path()).filePath(QStringLiteral("q.db")).toStdString();
    auto main = openRepositories(path, true);
    for (const auto& [name, icon] : std::vector<std::pair<const char*, const char*>>{
             {"Novel", "📚"}, {"Garden", "🌱"}, {"Tax return", "💼"}, {"Piano", "🎵"}}) {
        NewProject input;
        input.name = name;
        input.icon = icon;
        main->projects.create(input);
    }
    auto platform = std::make_shared<test::FakePlatform>();
    CaptureBridge bridge;
    // The bridge opens the same file through a function of its own, so the projects have to be
    // written before the form asks for them.
    bridge.connectWindow(platform, [&path] { return openRepositories(path, false); });
    std::string error;
    auto window = hostCaptureForm(engine, &bridge, &error);
    ASSERT_TRUE(window) << error;
    // Typed keys reach a focused field only in an active window, so the test waits for activation
    // before it types.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const auto click = [&](const char* name) {
        QQuickItem* target = findItem(window->contentItem(), QString::fromLatin1(name));
        ASSERT_TRUE(target) << name;
        QTest::mouseClick(
            window.get(), Qt::LeftButton, Qt::NoModifier,
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        QTest::qWait(20);
    };

    platform->deliver(hostEvent::captureOpen);
    QTest::qWait(20);
    expectClean(window.get(), "empty");
    for (const QChar c : QStringLiteral("Look up the tram lines in Lisbon")) {
        // The sentence is plain ASCII, so each character survives toLatin1; one outside Latin-1
        // would not.
        QTest::keyClick(window.get(), c.toLatin1());
    }
    click("captureProject");
    expectClean(window.get(), "choosing a project");
    click("captureAsTask");
    expectClean(window.get(), "as a task");
    QTest::keyClick(window.get(), Qt::Key_Return);
    QTest::qWait(20);
    expectClean(window.get(), "saved");
}

TEST_F(FixedSizeLayout, GalleryOfControls) {
    engine.load(galleryUrl());
    // A failed load leaves no root object. value(0) then gives null instead of reading past the
    // end, and the assertion below catches it.
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    ASSERT_TRUE(window);
    expectClean(window, "gallery");
}

} // namespace
} // namespace qm::testing
