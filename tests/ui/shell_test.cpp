// The application shell: navigation by mouse and keys, the Organise group,
// the narrow layout, the skip link and the window's own keys.

#include "shell_fixture.h"
#include "ui/shell_keys.h"

#include <QFile>
#include <QSignalSpy>

using namespace qm;
using qm::testing::ShellFixture;

namespace {

// Checks the application shell at two levels. The first test runs shellKeyAction over a table of
// key presses and needs no window; the others drive a real window through ShellFixture with clicks
// and keys, then read back the router's path, properties of named items and the store's state.
// Within a test the steps build on each other: the path, focus or stored setting left by one step
// is often what the next relies on. Where a change may take a few turns of the event loop, the
// test polls for it instead of checking once.
struct KeyCase {
    const char* name;
    ShellKeyPress press;
    const char* path;
    ShellKeyAction action;
    int item;
};

} // namespace

TEST(ShellKeyRules, FirstMatchingRuleWins) {
    // Builds a press from positional flags in the order control, shift, alt, typing, meta. A row
    // that needs a later flag has to spell out the ones before it, so a lone meta takes four false
    // values first.
    const auto press = [](int key, QString text, bool control = false, bool shift = false,
                          bool alt = false, bool typing = false, bool meta = false) {
        ShellKeyPress p;
        p.key = key;
        p.text = std::move(text);
        p.control = control;
        p.shift = shift;
        p.alt = alt;
        p.typing = typing;
        p.meta = meta;
        return p;
    };
    // Rows come in near pairs that differ in one flag, path or letter, which pins down what
    // decides the result. Typing stops "?", "c" and Space but not Ctrl+3 or F1. Shift is fine for
    // "?" yet a capital C does nothing. A focused button is expressed with the same typing flag as
    // a text field. The item is the digit for goTo and 0 for everything else.
    const KeyCase cases[] = {
        {"ctrl+3", press(Qt::Key_3, "3", true), "/", ShellKeyAction::goTo, 3},
        {"ctrl+3 typing", press(Qt::Key_3, "3", true, false, false, true), "/",
         ShellKeyAction::goTo, 3},
        {"meta+9", press(Qt::Key_9, "9", false, false, false, false, true), "/",
         ShellKeyAction::goTo, 9},
        {"ctrl+shift+3", press(Qt::Key_3, "#", true, true), "/", ShellKeyAction::none, 0},
        {"ctrl+alt+3", press(Qt::Key_3, "3", true, false, true), "/", ShellKeyAction::none, 0},
        {"ctrl+0", press(Qt::Key_0, "0", true), "/", ShellKeyAction::none, 0},
        {"f1 typing", press(Qt::Key_F1, "", false, false, false, true), "/", ShellKeyAction::help,
         0},
        {"?", press(Qt::Key_Question, "?", false, true), "/", ShellKeyAction::shortcuts, 0},
        {"? typing", press(Qt::Key_Question, "?", false, true, false, true), "/",
         ShellKeyAction::none, 0},
        {"c", press(Qt::Key_C, "c"), "/plan", ShellKeyAction::capture, 0},
        {"C", press(Qt::Key_C, "C", false, true), "/plan", ShellKeyAction::none, 0},
        {"ctrl+c", press(Qt::Key_C, "", true), "/plan", ShellKeyAction::none, 0},
        {"c typing", press(Qt::Key_C, "c", false, false, false, true), "/", ShellKeyAction::none,
         0},
        {"space", press(Qt::Key_Space, " "), "/", ShellKeyAction::togglePause, 0},
        {"space on focus", press(Qt::Key_Space, " "), "/focus", ShellKeyAction::none, 0},
        {"space on a button", press(Qt::Key_Space, " ", false, false, false, true), "/",
         ShellKeyAction::none, 0},
        {"x", press(Qt::Key_X, "x"), "/", ShellKeyAction::none, 0},
    };
    // The checks are EXPECT and print the row's name, so one broken rule does not hide the rows
    // after it.
    for (const auto& c : cases) {
        const ShellKeyResult result = shellKeyAction(c.press, QString::fromLatin1(c.path));
        EXPECT_EQ(result.action, c.action) << c.name;
        EXPECT_EQ(result.item, c.item) << c.name;
    }
}

TEST_F(ShellFixture, NavigatesByMouseAndByControlDigit) {
    ASSERT_EQ(path(), "/");
    ui->click(item("nav-plan"));
    EXPECT_EQ(path(), "/plan");
    EXPECT_TRUE(item("nav-plan")->property("current").toBool());
    EXPECT_FALSE(item("nav-today")->property("current").toBool());

    const std::pair<Qt::Key, const char*> digits[] = {
        {Qt::Key_1, "/"},        {Qt::Key_2, "/plan"},    {Qt::Key_3, "/projects"},
        {Qt::Key_4, "/tasks"},   {Qt::Key_5, "/habits"},  {Qt::Key_6, "/calendar"},
        {Qt::Key_7, "/parking"}, {Qt::Key_8, "/summary"}, {Qt::Key_9, "/settings"},
    };
    // The order matters: the loop ends on /settings, and the Ctrl+Shift+3 check below counts on
    // that. Had the key been taken as Ctrl+3, the path would have become /projects.
    for (const auto& [digit, expected] : digits) {
        key(digit, Qt::ControlModifier);
        EXPECT_EQ(path(), expected);
    }
    key(Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(path(), "/settings") << "Ctrl+Shift+digit is not a screen key";

    key(Qt::Key_F1);
    EXPECT_EQ(path(), "/help");
    EXPECT_TRUE(item("helpLink")->property("current").toBool());

    // A detail page keeps its section highlighted.
    ui->app().router()->navigate(QStringLiteral("/projects/p1"));
    // No project is created here; the highlight has to come from the path alone, with /projects/p1
    // counting as part of Projects.
    EXPECT_TRUE(item("nav-projects")->property("current").toBool());
    EXPECT_FALSE(item("nav-today")->property("current").toBool());
}

TEST_F(ShellFixture, ScreenKeysWorkInsideATextFieldButLettersAreTyped) {
    const QString probe = dir.filePath(QStringLiteral("Probe.qml"));
    {
        // The inner block closes the file before the router opens the screen, so the whole text is
        // on disk when QML reads it.
        QFile file(probe);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nimport Quillmoth\nItem {\n"
                   "  property string titleKey; property var params; property var query\n"
                   "  QmTextField { objectName: \"probeField\"; x: 40; y: 40; width: 300 }\n"
                   "}\n");
    }
    // The override goes in before the navigation, so /settings opens the probe with its single
    // text field in place of the real screen.
    ui->app().overrideScreenSource(QStringLiteral("settings"), QUrl::fromLocalFile(probe));
    ui->app().router()->navigate(QStringLiteral("/settings"));
    ASSERT_TRUE(ui->waitForItem(QStringLiteral("probeField")));
    QQuickItem* field = item("probeField");
    ui->click(field);
    // Everything below depends on the field having the focus; without it the letters would act as
    // shell keys, so the test stops here.
    ASSERT_TRUE(field->hasActiveFocus());

    auto* bridge = qm::testing::qmlSingleton<StoreBridge>(ui->window(), "StoreBridge");
    ASSERT_TRUE(bridge);
    QSignalSpy capture(bridge, &StoreBridge::captureRequested);
    type('c');
    type('?');
    EXPECT_EQ(field->property("text").toString(), "c?");
    EXPECT_EQ(capture.count(), 0);
    EXPECT_FALSE(item("shortcutsDialog"));
    EXPECT_EQ(path(), "/settings");

    // The field is held as a plain QQuickItem, which has no textChanged of its own, so the signal
    // is connected by name at run time. The spy starts after "c?" was typed, so those edits are
    // not counted. Its count can still be read once the key has left the field's screen.
    QSignalSpy edits(field, SIGNAL(textChanged()));
    key(Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(path(), "/tasks");
    EXPECT_EQ(edits.count(), 0) << "the digit was not typed";
}

TEST_F(ShellFixture, QuestionMarkShowsTheShortcutsAndCAsksForCapture) {
    auto* bridge = qm::testing::qmlSingleton<StoreBridge>(ui->window(), "StoreBridge");
    ASSERT_TRUE(bridge);
    QSignalSpy capture(bridge, &StoreBridge::captureRequested);
    type('c');
    EXPECT_EQ(capture.count(), 1);
    QTest::keyClick(ui->window(), 'C', Qt::ShiftModifier);
    EXPECT_EQ(capture.count(), 1) << "only the lower-case letter";

    type('?');
    ASSERT_TRUE(ui->waitForItem(QStringLiteral("shortcutsDialog")));
    ui->screenshot(QStringLiteral("shell-shortcuts-dialog"));
    key(Qt::Key_Escape);
    // The item is looked up afresh on each poll. A pointer kept from before could dangle once the
    // dialog is destroyed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item("shortcutsDialog"); }));

    type('?');
    ASSERT_TRUE(ui->waitForItem(QStringLiteral("allHelpTopics")));
    ui->click(item("allHelpTopics"));
    EXPECT_EQ(path(), "/help");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item("shortcutsDialog"); }));

    // A press on the backdrop closes it too. (Help puts the focus in its search
    // field, where "?" is typed, so this happens on a screen that takes none.)
    ui->app().router()->navigate(QStringLiteral("/settings"));
    type('?');
    ASSERT_TRUE(ui->waitForItem(QStringLiteral("shortcutsDialog")));
    // The point lies in the window's top left corner, so the press lands beside the dialog and not
    // on it.
    QTest::mouseClick(ui->window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item("shortcutsDialog"); }));
}

TEST_F(ShellFixture, TabStaysInsideTheShortcutsDialog) {
    type('?');
    ASSERT_TRUE(ui->waitForItem(QStringLiteral("allHelpTopics")));
    QTest::qWait(400);
    // The link is only a way to reach the dialog: its grandparent serves as the container that
    // must hold the focus. Moving the link a level up or down in the QML changes which item that
    // is, and with it what this test proves.
    QQuickItem* dialogContent = item("allHelpTopics");
    // Six presses show that the focus wraps round only while the dialog has fewer than six
    // keyboard stops; with more, the end of the chain is not reached.
    for (int i = 0; i < 6; ++i) {
        key(Qt::Key_Tab);
        QQuickItem* focused = ui->window()->activeFocusItem();
        ASSERT_TRUE(focused);
        bool inside = false;
        // Walks from the focused item up to the root and notes whether the container was passed on
        // the way. The focused item itself counts too.
        for (QQuickItem* p = focused; p; p = p->parentItem()) {
            inside = inside || p == dialogContent->parentItem()->parentItem();
        }
        EXPECT_TRUE(inside) << "Tab " << i << " left the dialog for "
                            << focused->objectName().toStdString();
    }
}

TEST_F(ShellFixture, OrganiseGroupRemembersWhetherItIsOpen) {
    ASSERT_TRUE(item("nav-projects"));
    ui->click(item("organiseToggle"));
    EXPECT_FALSE(item("nav-projects"));
    EXPECT_FALSE(item("nav-tasks"));
    EXPECT_FALSE(item("nav-habits"));
    EXPECT_TRUE(item("nav-calendar"));
    EXPECT_EQ(LocalSettings().value(QStringLiteral("qm.nav.organiseOpen")).toString(), "0");

    // Closed, it stands in for the screens it hides.
    EXPECT_FALSE(item("organiseToggle")->property("current").toBool());
    ui->app().router()->navigate(QStringLiteral("/projects/p1"));
    EXPECT_TRUE(item("organiseToggle")->property("current").toBool());

    // Opens the shell again, so the group's state can only come from the stored "0".
    open();
    EXPECT_FALSE(item("nav-projects")) << "closed again after a restart";
    ui->click(item("organiseToggle"));
    EXPECT_TRUE(item("nav-projects"));
    EXPECT_EQ(LocalSettings().value(QStringLiteral("qm.nav.organiseOpen")).toString(), "1");

    // Anything but "0", or nothing at all, reads as open.
    for (const char* stored : {"", "no", "false"}) {
        // The value is written before open(), because it is the newly opened shell that has to
        // interpret it.
        LocalSettings().setValue(QStringLiteral("qm.nav.organiseOpen"),
                                 QString::fromLatin1(stored));
        open();
        EXPECT_TRUE(item("nav-projects")) << stored;
    }
}

TEST_F(ShellFixture, NarrowWindowHasAHeaderAndTabs) {
    open({380, 700});
    EXPECT_FALSE(item("sidebar"));
    ASSERT_TRUE(item("tabBar"));
    ASSERT_TRUE(item("narrowHeader"));
    const char* tabs[] = {"tab-today",  "tab-plan",    "tab-projects", "tab-tasks",
                          "tab-habits", "tab-parking", "tab-settings"};
    for (const char* tab : tabs) {
        EXPECT_TRUE(item(tab)) << tab;
    }
    // Calendar and Summary have no tab, although Ctrl+6 and Ctrl+8 reach them.
    EXPECT_FALSE(item("tab-calendar"));
    EXPECT_FALSE(item("tab-summary"));
    ui->click(item("tab-tasks"));
    EXPECT_EQ(path(), "/tasks");
    EXPECT_TRUE(item("tab-tasks")->property("current").toBool());
    ui->click(item("headerHelp"));
    EXPECT_EQ(path(), "/help");

    ui->window()->resize(1100, 760);
    // The same window changes its layout while open. Only the sidebar is waited for; the tab bar
    // is checked once straight after, so the two must swap together.
    EXPECT_TRUE(QTest::qWaitFor([&] { return item("sidebar") != nullptr; }));
    EXPECT_FALSE(item("tabBar"));
}

TEST_F(ShellFixture, SkipLinkIsFirstAndMovesFocusToTheMainRegion) {
    // A screen that puts the focus nowhere on arrival.
    ui->app().router()->navigate(QStringLiteral("/settings"));
    QQuickItem* skip = item("skipToContent");
    ASSERT_TRUE(skip);
    // The right edge must be left of zero, not just the left edge: at x = -50 a link 120 wide
    // would still show 70 pixels.
    EXPECT_LT(skip->x() + skip->width(), 0) << "hidden until focused";
    // Off-screen, what it draws is out of the scene, which walks every shown item each frame.
    const auto drawn = [skip] {
        // A missing part also makes this false, so the first check alone would pass on a renamed
        // property. The check after Tab, which needs both parts present and visible, rules that
        // out.
        auto* content = skip->property("contentItem").value<QQuickItem*>();
        auto* background = skip->property("background").value<QQuickItem*>();
        return content && background && content->isVisible() && background->isVisible();
    };
    EXPECT_FALSE(drawn());
    key(Qt::Key_Tab);
    ASSERT_TRUE(skip->hasActiveFocus());
    EXPECT_GE(skip->x(), 0) << "shown while focused";
    EXPECT_TRUE(drawn());
    ui->screenshot(QStringLiteral("shell-skip-link"));
    key(Qt::Key_Return);
    EXPECT_TRUE(item("main")->hasActiveFocus());
    // The link moves the focus only; the path must stay as it was.
    EXPECT_EQ(path(), "/settings");
}

TEST_F(ShellFixture, ActiveBlockChipShowsWhatIsLeftThePauseAndTheBell) {
    EXPECT_FALSE(item("activeBlockChip")) << "nothing runs";
    ApplicationStore& store = *ui->app().store();
    const Instant now = store.now();
    Block block;
    block.id = "b1";
    block.kind = "work";
    block.status = "active";
    block.plannedStart = now;
    block.plannedMinutes = 25;
    // Started 90 seconds ago with 25 minutes planned, the timer has 23:30 left, and the chip shows
    // 24m, not 23m.
    store.storeActiveTimer(block, startTimer(now - 90'000, 25, block.id));
    ASSERT_TRUE(ui->waitForItem(QStringLiteral("activeBlockChip")));
    // This pointer is used through the running, paused and finished states without a new lookup,
    // so the chip must change its text in place and not be rebuilt. The text is also read directly
    // after each store call, with no wait between.
    QQuickItem* remaining = item("activeBlockRemaining");
    ASSERT_TRUE(remaining);
    EXPECT_EQ(remaining->property("text").toString(), "24m");
    ui->screenshot(QStringLiteral("shell-wide-active-block"));

    store.storeActiveTimer(block, *pauseTimer(store.state().active->timer, now));
    EXPECT_EQ(remaining->property("text").toString(), "⏸");

    // 26 minutes into a 25 minute block, the time is one minute over, and a tick replaces the
    // number.
    store.storeActiveTimer(block, startTimer(now - 26 * 60'000, 25, block.id));
    EXPECT_EQ(remaining->property("text").toString(), "✓");

    ui->click(item("activeBlockChip"));
    EXPECT_EQ(path(), "/focus");

    ui->window()->resize(380, 700);
    // 70 minutes less 30 seconds leaves 69:30, shown as 1h 10m, which also covers the form with
    // hours.
    store.storeActiveTimer(block, startTimer(now - 30'000, 70, block.id));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("narrowHeader") != nullptr; }));
    // Looked up again, since the chip in the narrow header need not be the item found in the wide
    // layout.
    EXPECT_EQ(item("activeBlockRemaining")->property("text").toString(), "1h 10m");
    ui->screenshot(QStringLiteral("shell-narrow-active-block"));
}

TEST_F(ShellFixture, SpacePausesTheRunningBlockExceptOnFocusAndOnAFocusedButton) {
    ApplicationStore& store = *ui->app().store();
    Block block;
    block.id = "b1";
    block.status = "active";
    block.plannedStart = store.now();
    block.plannedMinutes = 25;
    store.storeActiveTimer(block, startTimer(store.now() - 60'000, 25, block.id));
    // Reads the store on each call, so it sees the timer as it is after the latest key. It needs
    // an active block, which the line above has stored.
    const auto status = [&] { return store.state().active->timer.status; };

    // Today focuses its "Open timer" button on arrival; this screen focuses nothing.
    ui->app().router()->navigate(QStringLiteral("/settings"));
    key(Qt::Key_Space);
    EXPECT_EQ(status(), "paused");
    key(Qt::Key_Space);
    EXPECT_EQ(status(), "running");

    // The Focus screen owns Space there: one press pauses once, not twice.
    ui->app().router()->navigate(QStringLiteral("/focus"));
    // If both the shell and the screen handled the key, the second would undo the first and the
    // status would read "running" again.
    key(Qt::Key_Space);
    EXPECT_EQ(status(), "paused");
    key(Qt::Key_Space);
    EXPECT_EQ(status(), "running");

    ui->app().router()->navigate(QStringLiteral("/plan"));
    // Gives the link the focus as if Tab had reached it. Space must then follow the link and leave
    // the timer alone.
    item("nav-today")->forceActiveFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    EXPECT_EQ(path(), "/") << "Space pressed the focused link";
    EXPECT_EQ(status(), "running");
}

TEST_F(ShellFixture, MomentToastShowsTheStoresMomentUntilPressed) {
    ApplicationStore& store = *ui->app().store();
    EXPECT_FALSE(item("momentToast"));
    store.celebrate("celebrate", "blockDone", {{"minutes", 25}}, true);
    store.notifyListeners();
    ASSERT_TRUE(ui->waitForItem(QStringLiteral("momentToast")));
    EXPECT_EQ(item("momentToast")->property("text").toString(),
              "Nice flying! 25 minutes well spent.");

    // A second moment takes the place of the first.
    store.celebrate("nod", "taskDone");
    store.notifyListeners();
    // No wait here: the toast is already on screen and must take the new text and pose at once.
    EXPECT_EQ(item("momentToast")->property("text").toString(), "Ticked off!");
    EXPECT_EQ(item("momentToast")->property("pose").toString(), "nod");

    ui->click(item("momentToast"));
    // The press clears the moment in the store immediately, while the toast itself may take a
    // little longer to go, hence the wait below.
    EXPECT_FALSE(store.state().moment);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item("momentToast"); }));
}
