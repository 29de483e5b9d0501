// Every screen state, in light and dark, wide and at the narrowest window:
// no visible text is cut, no two controls lie on one another, and every
// keyboard stop has a name a screen reader can read.

#include "day_fixture.h"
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
#include <gmock/gmock.h>

using namespace qm;
using ::testing::IsEmpty;

namespace qm::testing {
namespace {

constexpr std::int64_t minute = 60'000;

struct Look {
    const char* theme;
    QSize size;
};
constexpr Look looks[] = {
    {"light", {1100, 760}}, {"dark", {1100, 760}}, {"light", {380, 700}}, {"dark", {380, 700}}};

std::string lookName(const Look& look) {
    return std::string(look.theme) + (look.size.width() < 768 ? " narrow" : " wide");
}

class ScreenLayout;

// How to reach one state from a fresh window on Monday morning.
struct ScreenState {
    const char* name;
    void (*reach)(ScreenLayout&);
};

void PrintTo(const ScreenState& state, std::ostream* out) {
    *out << state.name;
}

class ScreenLayout : public DayFixture, public ::testing::WithParamInterface<ScreenState> {
public:
    using DayFixture::addHabit;
    using DayFixture::addProject;
    using DayFixture::advance;
    using DayFixture::clickOn;
    using DayFixture::go;
    using DayFixture::item;
    using DayFixture::key;
    using DayFixture::now;
    using DayFixture::setNow;
    using DayFixture::store;
    using DayFixture::type;
    using DayFixture::typeText;
    using DayFixture::waitFor;

    // Brings the named item into its page's view, as a person scrolling would.
    void scrollTo(const char* name) {
        QQuickItem* target = waitFor(name);
        QQuickItem* flick = target;
        while (flick && !flick->inherits("QQuickFlickable")) {
            flick = flick->parentItem();
        }
        if (target && flick) {
            const QPointF at =
                target->mapToItem(flick->property("contentItem").value<QQuickItem*>(), QPointF());
            flick->setProperty("contentY", std::max(0.0, at.y() - 24));
            QTest::qWait(30);
        }
    }

    // A working day: two projects, two habits, tasks, parked thoughts and a plan.
    void fillTheDay() {
        const Project book = addProject(
            "Write the book", "Halfway through chapter 3's intro.\nNext: the Lisbon example.");
        const Project site = addProject("Website with a rather long project name");
        NewHabit stretch;
        stretch.name = "Stretch";
        stretch.icon = "🧘";
        stretch.tinyVersion = "One shoulder roll";
        stretch.defaultMinutes = 5;
        const Habit habit = store().createHabit(stretch);
        addHabit("Evening candle", 15, "20:00");
        for (const char* title : {"Renew passport", "Email Sam about the invoice",
                                  "Water the plants", "Book the dentist"}) {
            store().createTask({std::nullopt, title, "today"});
        }
        store().capture("Look up train times");
        store().capture("Buy oat milk");
        store().savePlan("medium", {book.id, site.id},
                         {workDraft(book.id, now(), 40), habitDraft(habit, now() + 40 * minute),
                          workDraft(site.id, now() + 45 * minute, 40),
                          breakDraft("break", now() + 85 * minute, 5)},
                         90);
        store().notifyListeners();
    }

    // Starts a block of the request's kind and opens Focus on it.
    void start(ApplicationStore::BlockRequest request) {
        store().addBlock(request);
        std::string added;
        for (const Block& block : *store().state().blocks) {
            if (block.status == "planned" && block.kind == request.kind) {
                added = block.id;
            }
        }
        store().startBlock(added);
        go(QStringLiteral("/focus"));
        waitFor("focusRunning");
    }
    void startWork(double minutes) {
        const Project novel = addProject(
            "Novel", "Halfway through chapter 3's intro.\nNext: the example about Lisbon.");
        addProject("Garden", "Sketch where the beans go.");
        ApplicationStore::BlockRequest request;
        request.projectId = std::optional<std::string>(novel.id);
        request.minutes = minutes;
        start(request);
    }
    void openPlanner() {
        addProject("Novel", "Halfway through chapter 3's intro.");
        addProject("Garden with a rather long project name");
        addHabit("Walk", 10);
        addHabit("Tea", 5, "09:30");
        store().openSessionPrompt();
        store().notifyListeners();
        waitFor("sessionPlannerDialog");
        QTest::qWaitFor([&] { return item("sessionStart") && item("sessionStart")->isEnabled(); });
    }
};

void dayEnd(ScreenLayout& s) {
    s.fillTheDay();
    s.store().startBlock();
    s.advance(12 * minute);
    s.store().finishActive("completed", std::string("Next: the Lisbon example"));
    s.setNow(dayFixtureStart + 9 * 60 * minute); // 18:00
    s.go("/");
    s.waitFor("todayDayEnd");
}

void wrapUp(ScreenLayout& s) {
    s.startWork(40);
    s.advance(38 * minute + 31 * 1000);
    QQuickItem* note = s.waitFor("breadcrumbField");
    QTest::qWaitFor([&] { return note && note->hasActiveFocus(); });
    s.typeText(QStringLiteral("Drafted the tram scene."));
}

void bell(ScreenLayout& s) {
    wrapUp(s);
    s.advance(2 * minute + 5000);
    s.waitFor("bellCard");
}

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

void planner(ScreenLayout& s) {
    s.addProject("Alpha", "Outline the second chapter");
    s.addProject("Beta with a rather long project name");
    s.addHabit("Walk", 10);
    s.addHabit("Tea", 5, "09:30");
    s.go("/plan");
    s.waitFor("sessionPlanner");
    QTest::qWaitFor([&] { return s.item("planLetsGo")->isEnabled(); }, 2000);
}

void parked(ScreenLayout& s) {
    const Project novel = s.addProject("Novel");
    s.store().capture("Look up the tram lines in Lisbon", novel.id);
    s.store().capture("Renew the passport before March");
    s.store().capture("Ask Ana about the seed swap");
    s.store().notifyListeners();
}

const ScreenState screenStates[] = {
    {"welcome",
     [](ScreenLayout& s) {
         s.go("/onboarding");
         s.waitFor("onboardingScreen");
     }},
    {"today_ready", [](ScreenLayout& s) { s.waitFor("todayReady"); }},
    {"shortcuts_dialog",
     [](ScreenLayout& s) {
         s.waitFor("todayReady");
         s.type('?');
         s.waitFor("shortcutsDialog");
     }},
    {"today_next_up",
     [](ScreenLayout& s) {
         s.fillTheDay();
         s.go("/");
         s.waitFor("todayNextUp");
     }},
    {"today_in_progress",
     [](ScreenLayout& s) {
         s.fillTheDay();
         s.store().startBlock();
         s.advance(12 * minute);
         s.go("/");
         s.waitFor("todayInProgress");
     }},
    {"today_day_end", dayEnd},
    {"planner_dialog_continue",
     [](ScreenLayout& s) {
         dayEnd(s);
         s.store().openSessionPrompt();
         s.store().notifyListeners();
         s.waitFor("sessionPlannerDialog");
     }},
    {"planner_dialog_unclear_length",
     [](ScreenLayout& s) {
         dayEnd(s);
         s.store().openSessionPrompt();
         s.store().notifyListeners();
         s.clickOn("choice-new");
         s.clickOn("lengthCustom");
         s.waitFor("customLength")->setProperty("text", QString());
         s.typeText("an hour or so");
     }},
    {"planner_dialog_new", [](ScreenLayout& s) { s.openPlanner(); }},
    {"planner_dialog_two_hours",
     [](ScreenLayout& s) {
         s.openPlanner();
         s.clickOn("preset-120");
     }},
    {"planner_dialog_nothing_fits",
     [](ScreenLayout& s) {
         s.openPlanner();
         for (const Habit& habit : *s.store().state().habits) {
             s.store().logHabit(habit.id, "full");
         }
         s.store().notifyListeners();
         s.clickOn("lengthCustom");
         QQuickItem* field = s.waitFor("customLength");
         field->forceActiveFocus();
         field->setProperty("text", QString());
         s.typeText(QStringLiteral("10"));
     }},
    {"focus_nothing",
     [](ScreenLayout& s) {
         s.go("/focus");
         s.waitFor("focusIdle");
     }},
    {"focus_running",
     [](ScreenLayout& s) {
         s.startWork(40);
         s.advance(12 * minute + 31 * 1000);
     }},
    {"focus_paused",
     [](ScreenLayout& s) {
         s.startWork(40);
         s.advance(12 * minute);
         s.store().togglePause();
     }},
    {"focus_wrap_up_breadcrumb", wrapUp},
    {"focus_bell", bell},
    {"focus_bell_at_the_cap",
     [](ScreenLayout& s) {
         s.store().updateSettings({{"blockCapMinutes", 25}});
         s.startWork(25);
         s.advance(25 * minute + 5000);
         s.waitFor("bellCard");
     }},
    {"focus_transition",
     [](ScreenLayout& s) {
         bell(s);
         s.store().finishActive("completed", std::string("Drafted the tram scene."));
         s.store().notifyListeners();
         s.waitFor("focusTransition");
     }},
    {"focus_habit",
     [](ScreenLayout& s) {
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
         s.start(request);
         s.advance(10 * minute);
         s.waitFor("habitCard");
     }},
    {"focus_quick_tasks",
     [](ScreenLayout& s) {
         for (const char* title :
              {"Reply to Sam about Friday", "Book the dentist", "Pay the water bill"}) {
             s.store().createTask({std::nullopt, title, "today"});
         }
         s.store().setTaskDone(s.store().repos().tasks.listAll().back().id, true);
         ApplicationStore::BlockRequest request;
         request.label = "tasks";
         request.minutes = 25;
         s.start(request);
         s.advance(4 * minute);
     }},
    {"away_dialog",
     [](ScreenLayout& s) {
         s.startWork(40);
         s.store().setAwayGap(17 * minute);
         s.store().notifyListeners();
         s.waitFor("awayDialog");
     }},
    {"parking_empty",
     [](ScreenLayout& s) {
         s.go("/parking");
         s.waitFor("parkingEmpty");
     }},
    {"parking_list",
     [](ScreenLayout& s) {
         parked(s);
         s.go("/parking");
         s.waitFor("parkingRow");
     }},
    {"plan_planner", planner},
    {"plan_planner_scrolled_to_the_list",
     [](ScreenLayout& s) {
         planner(s);
         s.scrollTo("draftAddWork");
     }},
    {"plan_edit", planWithEveryKindOfBlock},
    {"plan_with_parked_count",
     [](ScreenLayout& s) {
         parked(s);
         s.go("/plan");
         s.waitFor("navCount");
     }},
};

TEST_P(ScreenLayout, NothingIsCutOverlappedOrUnnamed) {
    store().updateSettings({{"motion", "reduced"}});
    GetParam().reach(*this);
    for (const Look& look : looks) {
        store().updateSettings({{"theme", look.theme}});
        ui->window()->resize(look.size);
        QTest::qWait(40);
        EXPECT_THAT(layoutFaults(ui->window()), IsEmpty()) << lookName(look);
    }
}

INSTANTIATE_TEST_SUITE_P(States, ScreenLayout, ::testing::ValuesIn(screenStates),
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
        if (theme) {
            theme->setProperty("themeSetting", QStringLiteral("system"));
            theme->setProperty("motionSetting", QStringLiteral("system"));
        }
    }
    void expectClean(QQuickWindow* window, const std::string& state) {
        for (const char* mode : {"light", "dark"}) {
            theme->setProperty("themeSetting", QString::fromLatin1(mode));
            QTest::qWait(20);
            EXPECT_THAT(layoutFaults(window), IsEmpty()) << state << " " << mode;
        }
    }

    QQmlApplicationEngine engine;
    QObject* theme = nullptr;
};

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
    bridge.connectFeed(platform, [&now] { return now; });
    std::string error;
    auto window = hostMiniTimer(engine, &bridge, &error);
    ASSERT_TRUE(window) << error;
    for (const auto& phase : phases) {
        now = phase.at;
        if (phase.feed) {
            platform->deliver(timerStateChannel, toJson(*phase.feed));
        }
        QTest::qWait(20);
        expectClean(window.get(), phase.name);
    }
}

TEST_F(FixedSizeLayout, CaptureWindowInEachStep) {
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
    bridge.connectWindow(platform, [&path] { return openRepositories(path, false); });
    std::string error;
    auto window = hostCaptureForm(engine, &bridge, &error);
    ASSERT_TRUE(window) << error;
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
    engine.load(QUrl::fromLocalFile(
        QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("gallery/Gallery.qml"))));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    ASSERT_TRUE(window);
    expectClean(window, "gallery");
}

} // namespace
} // namespace qm::testing
