/*
 * Drives NativeHost against a real window system and session bus and checks what becomes of the
 * windows, the bus traffic and the saved files. Tests act through two doors: runCommand with a
 * name and arguments, and per-window platform objects built on host.bridge(). Window, focus and
 * bus effects often arrive later through the event loop, so most of them are polled with waitFor,
 * while effects due at once are checked directly. Where a test must show that nothing was sent, it
 * sends a marker afterwards and checks that the marker comes next.
 */
#include "desktop/desktop_harness.h"
#include "desktop/notification_recorder.h"
#include "model/time.h"
#include "native/desktop_platform.h"
#include "native/launcher_progress.h"
#include "native/native_host.h"
#include "storage/temp_dir.h"

#include <QDBusConnection>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace qm {
namespace {

using test::waitFor;

// A host with the three windows as plain Qt windows: their content does not
// matter here, only what the host does with them.
class HostFixture : public ::testing::Test {
protected:
    // The host gets raw pointers, so windows_ keeps ownership. No test body runs until the main
    // window is exposed, since several of them depend on focus, which a window not yet on screen
    // cannot take.
    void SetUp() override {
        for (const char* label : {"main", "mini", "capture"}) {
            windows_[label] = std::make_unique<QWindow>();
            host_.addWindow(label, windows_[label].get());
        }
        ASSERT_TRUE(waitFor([&] { return main().isExposed(); }));
    }

    QWindow& main() { return *windows_["main"]; }
    QWindow& mini() { return *windows_["mini"]; }
    QWindow& capture() { return *windows_["capture"]; }

    // Runs a command that must answer before runCommand returns: there is no waitFor here, so a
    // late answer counts as "no answer". Commands that answer later, such as save_text_file, need
    // their own wait.
    void command(const std::string& name, const Json& args) {
        std::optional<CommandResult> result;
        host_.runCommand(name, args, [&](CommandResult r) { result = r; });
        ASSERT_TRUE(result && result->ok) << (result ? result->error : "no answer");
    }

    // Runs while host_ is being initialised. The lambda captures this and reads chosenPath_ only
    // when a path is asked for, so a test can change the answer between saves. It answers on the
    // spot, with no dialog.
    NativeHostOptions options() {
        NativeHostOptions o;
        o.chooseSavePath = [this](const std::string& name, PathAnswer answer) {
            askedNames_.push_back(name);
            answer(chosenPath_);
        };
        return o;
    }

    std::vector<std::string> askedNames_;
    std::optional<std::string> chosenPath_;
    // Must stay below askedNames_ and chosenPath_, which its save callback uses, and above
    // windows_. Members are destroyed in reverse order, so the windows go while the host still
    // exists.
    NativeHost host_{options()};
    std::map<std::string, std::unique_ptr<QWindow>> windows_;
};

TEST_F(HostFixture, WindowsTakeTheirSizesAndFlags) {
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(main().size(), QSize(1100, 760));
    EXPECT_EQ(main().minimumSize(), QSize(380, 560));
    EXPECT_FALSE(main().flags() & Qt::FramelessWindowHint);

    for (QWindow* w : {&mini(), &capture()}) {
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(w->flags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(w->flags() & Qt::WindowStaysOnTopHint);
        // Qt::Tool is made of several bits that other window types share, so a plain AND would
        // also accept a dialog or a popup. Masking out the type and comparing it whole does not.
        EXPECT_EQ((w->flags() & Qt::WindowType_Mask), Qt::Tool);
        EXPECT_EQ(w->minimumSize(), w->maximumSize()); // not resizable
    }
    EXPECT_EQ(mini().size(), QSize(240, 132));
    EXPECT_EQ(capture().size(), QSize(560, 132));
}

TEST_F(HostFixture, ClosingHidesEveryWindowAndShowMainBringsItBack) {
    const auto platform = createDesktopPlatformFor(host_.bridge(), "main");
    platform->setMiniTimerVisible(true);
    EXPECT_TRUE(mini().isVisible());
    EXPECT_FALSE(mini().close()); // refused: hidden instead
    EXPECT_FALSE(mini().isVisible());
    platform->setMiniTimerVisible(true);
    EXPECT_TRUE(mini().isVisible());

    EXPECT_FALSE(main().close());
    EXPECT_FALSE(main().isVisible());
    // The window is already hidden here, but the host's own state may follow only after events are
    // processed, so it is polled.
    EXPECT_TRUE(waitFor([&] { return !host_.state().mainWindowVisible; }));
    command("show_main_window", nullptr);
    EXPECT_TRUE(main().isVisible());
    EXPECT_TRUE(waitFor([&] { return main().isActive(); }));

    host_.trayMenuPicked("show"); // already shown: nothing breaks
    EXPECT_TRUE(main().isVisible());
}

TEST_F(HostFixture, CloseToTaskbarMinimisesTheMainWindowInstead) {
    command("set_close_to_taskbar", setCloseToTaskbarArgs(true));
    EXPECT_FALSE(main().close());
    EXPECT_TRUE(main().isVisible());
    // Qt counts a minimised window as visible, so isVisible() alone cannot tell this case from an
    // untouched window; the state bit does. Showing the window must then clear that bit.
    EXPECT_TRUE(main().windowStates() & Qt::WindowMinimized);
    command("show_main_window", nullptr);
    EXPECT_FALSE(main().windowStates() & Qt::WindowMinimized);

    command("set_close_to_taskbar", setCloseToTaskbarArgs(false));
    main().close();
    EXPECT_FALSE(main().isVisible());
}

TEST_F(HostFixture, CaptureOpensCentredAndTellsEveryWindowThenBlursOnlyToItself) {
    // Focus has to be on the main window before capture opens, because the end of the test expects
    // it to return there.
    main().requestActivate();
    ASSERT_TRUE(waitFor([&] { return main().isActive(); }));
    std::vector<std::string> seen;
    const auto mainPlatform = createDesktopPlatformFor(host_.bridge(), "main");
    const auto capturePlatform = createDesktopPlatformFor(host_.bridge(), "capture");
    mainPlatform->listen("capture-open", [&](const Json&) { seen.push_back("main open"); });
    capturePlatform->listen("capture-open", [&](const Json&) { seen.push_back("capture open"); });
    mainPlatform->listen("capture-blur", [&](const Json&) { seen.push_back("main blur"); });
    capturePlatform->listen("capture-blur", [&](const Json&) { seen.push_back("capture blur"); });

    mainPlatform->showCapture();
    EXPECT_TRUE(capture().isVisible());
    EXPECT_TRUE(waitFor([&] { return capture().isActive(); }));
    // One open event reaches two listeners, giving two entries. The blur after hiding adds a
    // single third one, and it must be capture's: had main been told first, "main blur" would
    // stand there instead.
    EXPECT_TRUE(waitFor([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"main open", "capture open"}));

    // The main window had focus when capture opened, so it gets it back.
    capturePlatform->hideCapture();
    EXPECT_FALSE(capture().isVisible());
    EXPECT_TRUE(waitFor([&] { return main().isActive(); }));
    EXPECT_TRUE(waitFor([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen.back(), "capture blur");
}

// The mini timer and capture windows of the program are made on first show.
TEST(WindowMadeOnShow, HidingLeavesItUnmadeAndTheFirstShowMakesItOnce) {
    NativeHost host;
    QWindow main;
    host.addWindow("main", &main);
    std::unique_ptr<QWindow> mini;
    int made = 0;
    // The maker returns nothing; it delivers its window by calling addWindow under its own label.
    // Ownership stays with the local mini, and made counts the runs.
    host.addWindowMaker("mini", [&] {
        ++made;
        mini = std::make_unique<QWindow>();
        host.addWindow("mini", mini.get());
    });
    const auto platform = createDesktopPlatformFor(host.bridge(), "main");

    EXPECT_TRUE(host.knowsWindow("mini"));
    EXPECT_FALSE(host.knowsWindow("capture"));
    // Hiding a window that does not exist yet has nothing to do, so it must not run the maker.
    platform->setMiniTimerVisible(false);
    EXPECT_EQ(made, 0) << "hiding made the window";
    EXPECT_EQ(host.window("mini"), nullptr);

    platform->setMiniTimerVisible(true);
    ASSERT_EQ(made, 1);
    ASSERT_TRUE(mini);
    EXPECT_TRUE(mini->isVisible());
    EXPECT_TRUE(mini->flags() & Qt::WindowStaysOnTopHint);
    // After the first show the label has a real window. Hiding keeps it, and the next show reuses
    // it, so made stays at 1.
    platform->setMiniTimerVisible(false);
    platform->setMiniTimerVisible(true);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(mini->isVisible());
    mini->hide();
}

// A maker that makes nothing is tried once; the label then does nothing.
TEST(WindowMadeOnShow, AMakerThatFailsIsNotRetried) {
    NativeHost host;
    int tries = 0;
    // Counts the call but never calls addWindow, which is how a failed maker looks to the host.
    host.addWindowMaker("capture", [&] { ++tries; });
    EXPECT_EQ(host.madeWindow("capture"), nullptr);
    EXPECT_EQ(host.madeWindow("capture"), nullptr);
    EXPECT_EQ(tries, 1);
    // A label with an untried maker counts as known, as the test above shows for "mini". Once the
    // maker has come back without a window, the label is forgotten.
    EXPECT_FALSE(host.knowsWindow("capture"));
}

TEST_F(HostFixture, TrayPicksBecomeTrayActionsForEveryWindow) {
    std::vector<std::string> seen;
    for (const char* label : {"main", "mini"}) {
        // The platform object is not kept beyond this statement, yet its listener must still get
        // the picks below. label is captured by value because it changes with each turn of the
        // loop.
        createDesktopPlatformFor(host_.bridge(), label)
            ->onTrayAction([&seen, label](const std::string& a) {
                seen.push_back(std::string(label) + " " + a);
            });
    }
    for (const char* id : {"start_pause", "capture", "mini"}) {
        host_.trayMenuPicked(id);
    }
    // Three picks for two windows make six entries, grouped by pick and, within a pick, in the
    // order the windows subscribed.
    EXPECT_TRUE(waitFor([&] { return seen.size() == 6; }));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"main start_pause", "mini start_pause", "main capture",
                                        "mini capture", "main mini", "mini mini"}));
}

TEST_F(HostFixture, DueAlarmNotifiesOnlyWhileTheUserIsNotLookingAtTheMainWindow) {
    // Takes the notification name before any alarm is scheduled, so what the host shows lands in
    // recorder.received.
    test::NotificationRecorder recorder;
    ASSERT_TRUE(recorder.ready()) << "could not own org.freedesktop.Notifications";
    const auto platform = createDesktopPlatformFor(host_.bridge(), "main");
    std::vector<std::string> alarms;
    platform->onAlarm([&](const std::string& id) { alarms.push_back(id); });
    host_.start();

    main().close(); // hidden: the user is not looking
    ASSERT_TRUE(waitFor([&] { return !host_.state().mainWindowVisible; }));
    // Already past when scheduled, so the alarms fall due at once and the test need not wait for a
    // clock.
    const Instant due = systemNow() - 1;
    // Both alarms reach onAlarm, but only the one whose last field is true may raise a
    // notification: two entries in alarms, one in received.
    platform->scheduleAlarms({{"bell:b1", due, "Ding! Block done.", "Still flying?", true},
                              {"wrap:b1", due, "Wrap-up time", "quiet", false}});
    ASSERT_TRUE(waitFor([&] { return alarms.size() == 2; }));
    EXPECT_EQ(alarms, (std::vector<std::string>{"bell:b1", "wrap:b1"}));
    ASSERT_TRUE(waitFor([&] { return recorder.received.size() == 1; }));
    EXPECT_EQ(recorder.received[0].appName, "Quillmoth");
    EXPECT_EQ(recorder.received[0].summary, "Ding! Block done.");
    EXPECT_EQ(recorder.received[0].body, "Still flying?");

    command("show_main_window", nullptr);
    // Waits for the host's own focus flag, not just for the window, so that the next alarm is
    // judged with the user looking. That alarm has true as its last field, so focus alone must
    // keep it silent.
    ASSERT_TRUE(waitFor([&] { return host_.state().mainWindowFocused.load(); }));
    platform->scheduleAlarms({{"day-end", systemNow() - 1, "Ready to close the day?", "x", true}});
    ASSERT_TRUE(waitFor([&] { return alarms.size() == 3; }));
    // Calls from one connection arrive in order: once the marker is in,
    // anything the alarm had sent would be in too.
    host_.notifications().show(QStringLiteral("marker"), QString());
    ASSERT_TRUE(waitFor([&] { return recorder.received.size() >= 2; }));
    EXPECT_EQ(recorder.received[1].summary, "marker");
}

TEST_F(HostFixture, SaveTextFileWritesReplacesAndReportsTheSystemError) {
    test::TempDir dir;
    std::optional<CommandResult> result;
    // Clears the previous answer first; otherwise the wait would end at once on the old result and
    // the checks would read it.
    const auto run = [&](const std::string& text) {
        result.reset();
        host_.runCommand("save_text_file",
                         saveTextFileArgs("quillmoth-export-2025-03-30.json", text),
                         [&](CommandResult r) { result = r; });
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
    };
    chosenPath_ = dir.file("export.json");
    run("{\"a\":1}");
    EXPECT_EQ(result->value, Json(true));
    // The second text is shorter than the first, 2 bytes against 7. Reading back exactly "{}"
    // shows that the old content was replaced and not just overwritten at the start.
    run("{}");
    EXPECT_EQ(test::readBytes(dir.file("export.json")), "{}");
    EXPECT_EQ(askedNames_.back(), "quillmoth-export-2025-03-30.json");

    // No path stands for a dialog that was cancelled. The command then answers with the value
    // false, which is distinct from the failed write below, where ok is false.
    chosenPath_.reset();
    run("ignored");
    EXPECT_EQ(result->value, Json(false));

    test::writeBytes(dir.file("plain"), "");
    // A path that continues below a plain file makes the system refuse with ENOTDIR, whose text is
    // the error expected here.
    chosenPath_ = dir.file("plain") + "/export.json";
    run("x");
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->error, "Not a directory");
}

TEST(SaveTextFileAsUser, ReadOnlyFolderGivesThePermissionError) {
    test::TempDir dir;
    // Mode 0555 takes away write permission for everyone, but root ignores it. The write therefore
    // happens in a child process that gives up its privileges first. The mode is restored before
    // the checks, so a failing one cannot leave a folder that resists removal.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    QString output;
    const int code = test::runTool(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--write-as-nobody"), QString::fromStdString(dir.file("export.json"))},
        &output);
    ::chmod(dir.path().c_str(), 0700);
    ASSERT_EQ(code, 0) << "could not drop privileges";
    EXPECT_EQ(output, "Permission denied");
    EXPECT_FALSE(std::filesystem::exists(dir.file("export.json")));
}

// Qt finds the slot by its string signature when a D-Bus signal is connected, so this has to be a
// QObject with moc data, which the include at the end of the file brings in.
class UpdateListener : public QObject {
    Q_OBJECT
public:
    std::vector<QVariantMap> updates;
    QString lastUri;
public slots:
    void onUpdate(const QString& uri, const QVariantMap& properties) {
        lastUri = uri;
        updates.push_back(properties);
    }
};

TEST(LauncherProgressOnTheBus, SendsOnlyChanges) {
    // A named connection of its own, apart from the shared session connection. Qt keeps it under
    // that name until disconnectFromBus is called.
    QDBusConnection listenerBus = QDBusConnection::connectToBus(
        QDBusConnection::SessionBus, QStringLiteral("launcher-listener"));
    ASSERT_TRUE(listenerBus.isConnected());
    UpdateListener listener;
    // The empty service name accepts the signal from any sender, so the listener need not know the
    // bus name LauncherProgress sends from.
    ASSERT_TRUE(listenerBus.connect(QString(), QString::fromLatin1(LauncherProgress::objectPath),
                                    QString::fromLatin1(LauncherProgress::interfaceName),
                                    QStringLiteral("Update"), &listener,
                                    SLOT(onUpdate(QString, QVariantMap))));
    LauncherProgress progress;
    // Five calls give three signals: 60 becomes 0.6, its repeat is dropped, 33 becomes 0.33, and
    // None hides the bar. The last call changes only the percentage of a hidden bar, so it is
    // dropped too.
    progress.set({ProgressState::Normal, 60});
    progress.set({ProgressState::Normal, 60});
    progress.set({ProgressState::Paused, 33});
    progress.set({ProgressState::None, 0});
    progress.set({ProgressState::None, 5});
    ASSERT_TRUE(waitFor([&] { return listener.updates.size() >= 3; }));
    EXPECT_EQ(listener.lastUri, "application://quillmoth.desktop");
    EXPECT_DOUBLE_EQ(listener.updates[0]["progress"].toDouble(), 0.6);
    EXPECT_TRUE(listener.updates[0]["progress-visible"].toBool());
    EXPECT_DOUBLE_EQ(listener.updates[1]["progress"].toDouble(), 0.33);
    EXPECT_FALSE(listener.updates[2]["progress-visible"].toBool());
    progress.set({ProgressState::Normal, 1}); // marker: proves nothing else was queued
    ASSERT_TRUE(waitFor([&] { return listener.updates.size() >= 4; }));
    EXPECT_DOUBLE_EQ(listener.updates[3]["progress"].toDouble(), 0.01);
    QDBusConnection::disconnectFromBus(QStringLiteral("launcher-listener"));
}

} // namespace
} // namespace qm

#include "native_host_desktop_test.moc"
