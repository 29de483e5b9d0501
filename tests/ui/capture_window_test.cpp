// The quick-capture form over a real database file: what Enter, Escape and
// the chips do, what each opening resets, what a save writes and tells the
// main window, and that a failed write keeps the text and tells nobody.

#include "host/fake_platform.h"
#include "host/host_commands.h"
#include "host/timer_feed.h"
#include "small_window_host.h"
#include "storage/database_file.h"
#include "ui/capture_bridge.h"
#include "ui_harness.h"

#include <QQmlEngine>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qm;
using qm::test::FakePlatform;
using qm::testing::findItem;

namespace {

// Runs the capture form in a real window against a temporary database and checks it from both
// sides. Host events go in through the fake platform and keys and clicks through the window; what
// was saved is then read through main, a second set of repositories on the same file. The platform
// also records window calls and broadcasts, which is how the tests see that the window was hidden
// or the main window told. A test normally begins with open, since the form resets itself on that
// event.
class CaptureWindowTest : public ::testing::Test {
protected:
    // The order matters. The first openRepositories prepares the database that the form later
    // opens without migrating, and the bridge is connected before the form is built on it. The
    // window must be active before any test runs, because the tests rely on keyboard focus.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        path = QDir(folder.path()).filePath(QStringLiteral("quillmoth.db")).toStdString();
        main = openRepositories(path, true); // the main window owns migrations
        platform = std::make_shared<FakePlatform>();
        bridge.connectWindow(platform, [this] { return openRepositories(path, false); });
        std::string error;
        window = qm::testing::hostCaptureForm(engine, &bridge, &error);
        ASSERT_TRUE(window) << error;
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    Project addProject(const std::string& name, const std::string& icon) {
        NewProject input;
        input.name = name;
        input.icon = icon;
        input.colour = "#2A9D8F";
        return main->projects.create(input);
    }
    // Opening is only an event here: the window already exists and is not created again. The short
    // wait lets the form handle the event.
    void open() {
        platform->deliver(hostEvent::captureOpen);
        QTest::qWait(20);
    }
    QQuickItem* item(const char* name) const {
        return findItem(window->contentItem(), QString::fromLatin1(name));
    }
    QQuickItem* field() const { return item("qm-capture"); }
    QString typed() const { return field()->property("text").toString(); }
    // Sends one key per character by its Latin-1 code, so the text must stay within Latin-1.
    void type(const QString& text) {
        for (const QChar c : text) {
            QTest::keyClick(window.get(), c.toLatin1());
        }
    }
    void key(Qt::Key k) {
        QTest::keyClick(window.get(), k);
        QTest::qWait(10);
    }
    // The check on a null target ends this helper but not the test that called it, as is usual for
    // fatal assertions inside a helper.
    void click(QQuickItem* target) {
        ASSERT_TRUE(target);
        // Mouse events take window coordinates, so the centre of the item is mapped to the scene
        // first.
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QTest::qWait(10);
    }
    // The visible chips' names, in order.
    QStringList chips() const {
        QStringList names;
        QQuickItem* row = item("captureProjects");
        // The row is absent while the form is set to a task, and that gives an empty list.
        // Children of the row that are not chips are left out by their object name.
        for (QQuickItem* child : row ? row->childItems() : QList<QQuickItem*>{}) {
            if (child->objectName() == QLatin1String("captureProject") && child->isVisible()) {
                names << child->property("text").toString();
            }
        }
        return names;
    }
    // Matches by text alone and gives null when no chip has that name. chosen uses the result
    // without a check, so it may only be asked about a project that has a chip.
    QQuickItem* chip(const QString& name) const {
        QQuickItem* row = item("captureProjects");
        for (QQuickItem* child : row ? row->childItems() : QList<QQuickItem*>{}) {
            if (child->property("text").toString() == name) {
                return child;
            }
        }
        return nullptr;
    }
    bool chosen(const QString& name) const { return chip(name)->property("chosen").toBool(); }
    // Counts the calls since the platform was made, not since the last opening, so a test that
    // closes twice expects 1 and then 2.
    int hides() const {
        return static_cast<int>(
            std::count(platform->calls.begin(), platform->calls.end(), "hideCapture"));
    }

    // Members are destroyed in reverse order, so keep this sequence: the window goes before the
    // engine and the bridge it uses, and the folder with the database file goes last.
    QTemporaryDir folder;
    std::string path;
    std::shared_ptr<Repositories> main;
    std::shared_ptr<FakePlatform> platform;
    CaptureBridge bridge;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
};

} // namespace

TEST_F(CaptureWindowTest, TheFieldIsNamedFromTheCatalogueAndHasTheKeyboard) {
    open();
    EXPECT_TRUE(field()->hasActiveFocus());
    EXPECT_EQ(field()->property("placeholderText").toString(),
              QString::fromUtf8("Park a thought… (Enter saves, Esc closes)"));
    EXPECT_EQ(item("captureAsTask")->property("text").toString(), "Task for today");
    EXPECT_EQ(item("captureAsTask")->property("iconText").toString(), QString::fromUtf8("✅"));
}

TEST_F(CaptureWindowTest, EnterSavesAThoughtWithItsEventAndTellsTheMainWindow) {
    const Project novel = addProject("Novel", "📚");
    open();
    click(chip("Novel"));
    EXPECT_TRUE(field()->hasActiveFocus()) << "a chip hands the keyboard back";
    // The spaces around the text are there to be trimmed: the stored thought below has none.
    type(QStringLiteral("  Look up the tram lines  "));
    key(Qt::Key_Return);

    EXPECT_EQ(typed(), "Parked!");
    // The confirmation stands in the input field itself, so the field is locked to keep further
    // typing from changing it.
    EXPECT_TRUE(field()->property("readOnly").toBool());
    EXPECT_EQ(hides(), 0) << "the window stays a moment";
    // Reading through main shows that the thought reached the database and not just the form.
    const auto items = main->parking.list();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "Look up the tram lines");
    EXPECT_EQ(items[0].projectId, std::optional<std::string>(novel.id));
    const auto events = main->events.listAll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, "parking_captured");
    // The event records the item's id and whether a project was chosen, but not the text of the
    // thought.
    EXPECT_EQ(events[0].payload, (Json{{"itemId", items[0].id}, {"tagged", true}}));
    // One message with a null body is expected: it says that something changed, not what.
    EXPECT_EQ(platform->sentOn(parkingChangedChannel), std::vector<Json>{nullptr});
    EXPECT_TRUE(platform->sentOn(tasksChangedChannel).empty());

    // The hide comes after a delay, so this waits up to two seconds for it. By then the field must
    // be empty and open for typing again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hides() == 1; }, 2000));
    EXPECT_EQ(typed(), "");
    EXPECT_FALSE(field()->property("readOnly").toBool());
}

TEST_F(CaptureWindowTest, AsTaskSavesATaskForTodayWithoutTheChosenProject) {
    addProject("Novel", "📚");
    open();
    click(chip("Novel"));
    click(item("captureAsTask"));
    EXPECT_TRUE(item("captureAsTask")->property("chosen").toBool());
    EXPECT_EQ(item("captureProjects"), nullptr) << "the chips hide while it is a task";
    click(item("captureAsTask"));
    ASSERT_TRUE(item("captureProjects"));
    EXPECT_TRUE(chosen("Novel")) << "switching back shows the earlier choice";
    // This is the third press: the first chose the task, the second went back to the thought, and
    // this one chooses the task again, with Novel still remembered underneath.
    click(item("captureAsTask"));

    type(QStringLiteral("Book the dentist"));
    key(Qt::Key_Return);
    const auto tasks = main->tasks.listAll();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].title, "Book the dentist");
    EXPECT_EQ(tasks[0].urgency, "today");
    EXPECT_EQ(tasks[0].size, "quick");
    // Novel is still the remembered choice, but a captured task is saved without any project.
    EXPECT_EQ(tasks[0].projectId, std::nullopt);
    EXPECT_TRUE(main->parking.list().empty());
    const auto events = main->events.listAll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, "task_created");
    EXPECT_EQ(events[0].payload, (Json{{"taskId", tasks[0].id},
                                       {"urgency", "today"},
                                       {"size", "quick"},
                                       {"due", false},
                                       {"captured", true}}));
    EXPECT_EQ(platform->sentOn(tasksChangedChannel), std::vector<Json>{nullptr});
    EXPECT_TRUE(platform->sentOn(parkingChangedChannel).empty());
}

TEST_F(CaptureWindowTest, PressingTheChosenChipAgainClearsTheChoice) {
    addProject("Novel", "📚");
    addProject("Garden", "🌱");
    open();
    click(chip("Novel"));
    // At most one project can be chosen, so pressing Garden takes the choice away from Novel.
    click(chip("Garden"));
    EXPECT_FALSE(chosen("Novel"));
    EXPECT_TRUE(chosen("Garden"));
    click(chip("Garden"));
    EXPECT_FALSE(chosen("Garden"));
    type(QStringLiteral("Seeds"));
    key(Qt::Key_Return);
    ASSERT_EQ(main->parking.list().size(), 1u);
    EXPECT_EQ(main->parking.list()[0].projectId, std::nullopt);
    // The event must agree with the stored thought: no project means tagged is false.
    EXPECT_EQ(main->events.listAll()[0].payload["tagged"], false);
}

TEST_F(CaptureWindowTest, BlankEnterAndEscapeCloseWithoutSaving) {
    open();
    type(QStringLiteral("   "));
    key(Qt::Key_Return);
    // key waits only 10 ms, so the hide must follow directly, without the pause that comes after a
    // saved thought.
    EXPECT_EQ(hides(), 1) << "blank Enter closes at once";
    EXPECT_TRUE(main->parking.list().empty());
    EXPECT_TRUE(main->events.listAll().empty());
    EXPECT_TRUE(platform->broadcasts.empty());

    open();
    type(QStringLiteral("half a thought"));
    key(Qt::Key_Escape);
    EXPECT_EQ(hides(), 2);
    EXPECT_EQ(typed(), "half a thought") << "Escape keeps the text until the next opening";
    EXPECT_TRUE(main->parking.list().empty());
}

TEST_F(CaptureWindowTest, EveryOpeningStartsAfresh) {
    addProject("Novel", "📚");
    open();
    click(chip("Novel"));
    click(item("captureAsTask"));
    type(QStringLiteral("left over"));
    // Escape leaves the chip, the task switch and the text as they are, so the next opening has
    // all three to reset.
    key(Qt::Key_Escape);

    open();
    EXPECT_EQ(typed(), "");
    EXPECT_FALSE(item("captureAsTask")->property("chosen").toBool());
    // This also needs the project row to be back, because the form was set to a task when it was
    // closed.
    EXPECT_FALSE(chosen("Novel"));
    EXPECT_TRUE(field()->hasActiveFocus());
}

TEST_F(CaptureWindowTest, AHiddenWindowsFieldLetsGoOfTheKeyboardUntilTheNextOpening) {
    open();
    ASSERT_TRUE(field()->hasActiveFocus());
    window->hide();
    QTest::qWait(20);
    EXPECT_FALSE(field()->hasActiveFocus());
    EXPECT_FALSE(field()->property("cursorVisible").toBool()) << "its cursor would blink all day";

    window->show();
    open();
    EXPECT_TRUE(field()->hasActiveFocus());
}

TEST_F(CaptureWindowTest, LosingTheFocusHidesOnlyTheWindow) {
    open();
    platform->deliver(hostEvent::captureBlur);
    // Compares the whole list of calls, so an additional hideCapture would fail here too.
    EXPECT_EQ(platform->calls, std::vector<std::string>{"hideSelf"});
}

TEST_F(CaptureWindowTest, OnlyTheFirstSixActiveProjectsBecomeChips) {
    // These two projects are made first, so they would take the first chips if archived or removed
    // projects were counted.
    const Project archived = addProject("Old", "📦");
    main->projects.archive(archived.id);
    const Project gone = addProject("Gone", "🗑");
    main->projects.remove(gone.id);
    for (const char* name : {"One", "Two", "Three", "Four", "Five", "Six", "Seven"}) {
        addProject(name, "🚀");
    }
    open();
    EXPECT_EQ(chips(), (QStringList{"One", "Two", "Three", "Four", "Five", "Six"}));

    addProject("Eight", "🚀");
    // Archiving One frees a place. Seven moves up into the sixth, and Eight, now seventh in line,
    // still gets no chip.
    main->projects.archive(main->projects.list()[0].id);
    open();
    EXPECT_EQ(chips(), (QStringList{"Two", "Three", "Four", "Five", "Six", "Seven"}))
        << "each opening lists the projects again";
}

TEST_F(CaptureWindowTest, AFailingWriteKeepsTheTextAndTheWindowAndTellsNobody) {
    open();
    // The event cannot be written, so the thought written before it in the
    // same transaction must not stay either.
    main->connection().execute("CREATE TRIGGER refuse BEFORE INSERT ON events BEGIN "
                               "SELECT RAISE(ABORT, 'disk is full'); END",
                               {});
    type(QStringLiteral("Renew the passport"));
    key(Qt::Key_Return);
    EXPECT_EQ(typed(), "Renew the passport");
    EXPECT_FALSE(field()->property("readOnly").toBool());
    // After a successful save the hide comes late, so the test waits before it claims that none
    // followed the failure.
    QTest::qWait(600);
    EXPECT_EQ(hides(), 0);
    EXPECT_TRUE(platform->broadcasts.empty());
    EXPECT_TRUE(main->parking.list().empty());

    main->connection().execute("DROP TRIGGER refuse", {});
    // Nothing is typed again: the text kept from the failed attempt is what gets saved.
    key(Qt::Key_Return);
    EXPECT_EQ(main->parking.list().size(), 1u) << "Enter again saves what was kept";
}

TEST_F(CaptureWindowTest, NothingIsSavedBeforeTheWindowIsConnected) {
    CaptureBridge unconnected;
    EXPECT_EQ(unconnected.submit(QStringLiteral("a thought"), {}, false),
              CaptureBridge::Outcome::Failed);
    // Blank text is reported as blank even with no database behind the bridge, so this answer does
    // not depend on a connection.
    EXPECT_EQ(unconnected.submit(QStringLiteral("  "), {}, false), CaptureBridge::Outcome::Blank);
}
