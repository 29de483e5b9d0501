#include "desktop/desktop_harness.h"
#include "native/tray_icon.h"
#include "storage/temp_dir.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <vector>

namespace qm {
namespace {

using test::runTool;
using test::waitFor;

#ifdef QM_PROGRAM

struct ShownWindow {
    QString id;
    int width = 0;
    int height = 0;
};

// Visible windows of the program: at first the main window and the tray icon,
// then also the tray menu while it is open. The icon carries no process id, so
// they are found by the program's window class; only one runs at a time here.
std::vector<ShownWindow> shownWindows() {
    QString ids;
    runTool(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--classname"), QStringLiteral("^quillmoth$")},
            &ids);
    std::vector<ShownWindow> windows;
    for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QString shape;
        runTool(QStringLiteral("xdotool"),
                {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}, &shape);
        ShownWindow window{id};
        for (const QString& line : shape.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.startsWith(QStringLiteral("WIDTH="))) {
                window.width = line.mid(6).toInt();
            } else if (line.startsWith(QStringLiteral("HEIGHT="))) {
                window.height = line.mid(7).toInt();
            }
        }
        windows.push_back(window);
    }
    return windows;
}

// A tray slot holds an icon of a few dozen pixels; nothing else of ours is that small.
std::optional<ShownWindow> trayIconOf(const std::vector<ShownWindow>& windows) {
    for (const ShownWindow& window : windows) {
        if (window.width > 0 && window.width <= 64 && window.height <= 64) {
            return window;
        }
    }
    return std::nullopt;
}

bool mainWindowShown(const std::vector<ShownWindow>& windows) {
    return std::any_of(windows.begin(), windows.end(),
                       [](const ShownWindow& w) { return w.width >= 400; });
}

class QuitFromTheTray : public ::testing::Test {
protected:
    void SetUp() override {
        if (!waitFor([] { return TrayIcon::trayAvailable(); })) {
            GTEST_SKIP() << "no X11 tray host (trayer) is running";
        }
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                    QString::fromStdString(runtime_.path().string()));
    }
    void TearDown() override {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(5000);
        }
    }
    void launch() {
        program_.setProcessEnvironment(env_);
        program_.setProcessChannelMode(QProcess::ForwardedChannels);
        program_.start(QStringLiteral(QM_PROGRAM),
                       {QStringLiteral("--data-dir"), QString::fromStdString(dataDir())});
        ASSERT_TRUE(program_.waitForStarted(5000));
    }
    std::string dataDir() const { return data_.file("data"); }

    test::TempDir data_;
    test::TempDir runtime_;
    QProcessEnvironment env_;
    QProcess program_;
};

TEST_F(QuitFromTheTray, TheMenusQuitEndsTheProgramPromptlyAndCleanly) {
    launch();
    std::optional<ShownWindow> icon;
    ASSERT_TRUE(waitFor(
        [&] {
            const auto windows = shownWindows();
            icon = trayIconOf(windows);
            return icon && mainWindowShown(windows);
        },
        30000))
        << "the main window and the tray icon never both appeared";

    // The same path a person takes: a click opens the menu, its last item quits.
    runTool(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("--window"), icon->id,
             QString::number(icon->width / 2), QString::number(icon->height / 2),
             QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(waitFor([&] { return shownWindows().size() >= 3; }))
        << "the tray menu never opened";
    runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Up")});

    QElapsedTimer sinceQuit;
    sinceQuit.start();
    runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    // A guard against a hang at exit, not a speed goal.
    ASSERT_TRUE(waitFor([&] { return program_.state() == QProcess::NotRunning; }, 5000))
        << "still running 5 s after Quit";
    std::cout << "[ quit ] ended " << sinceQuit.elapsed() << " ms after Quit was picked\n";
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0);

    // The store was closed, not abandoned: a closed database leaves no write-ahead log.
    EXPECT_TRUE(std::filesystem::exists(dataDir() + "/quillmoth.db"));
    EXPECT_FALSE(std::filesystem::exists(dataDir() + "/quillmoth.db-wal"));

    // The folder and the hand-over socket are free again: a new launch runs on its own.
    launch();
    EXPECT_TRUE(waitFor([&] { return mainWindowShown(shownWindows()); }, 30000))
        << "a launch after Quit did not come up on the same data folder";
    EXPECT_EQ(program_.state(), QProcess::Running);
}

// A desktop tray service (StatusNotifierWatcher) on the session bus, as the
// panels of most Linux desktops run one: it only records who registers.
class TrayServiceWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return items_; }

public slots:
    void RegisterStatusNotifierItem(const QString& service) { items_ << service; }
    void RegisterStatusNotifierHost(const QString&) {}

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    QStringList items_;
};

QString busCall(const QStringList& args) {
    QString output;
    runTool(QStringLiteral("dbus-send"),
            QStringList{QStringLiteral("--session"), QStringLiteral("--print-reply")} + args,
            &output);
    return output;
}

// With a tray service on the bus the icon and its menu go there: the
// service reads the menu over D-Bus, a plain click opens our own copy of it,
// and a click on the service's Quit quits.
TEST_F(QuitFromTheTray, TheDesktopsTrayServiceGetsTheMenuAndItsQuitQuits) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
    TrayServiceWatcher watcher;
    ASSERT_TRUE(bus.registerService(watcherName));
    ASSERT_TRUE(bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                   QDBusConnection::ExportAllSlots |
                                       QDBusConnection::ExportAllProperties |
                                       QDBusConnection::ExportAllSignals));
    struct Unregister {
        QDBusConnection bus;
        QString name;
        ~Unregister() {
            bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
            bus.unregisterService(name);
        }
    } unregister{bus, watcherName};

    launch();
    ASSERT_TRUE(waitFor([&] { return !watcher.items().isEmpty(); }, 30000))
        << "the program never registered with the tray service";
    const QString item = watcher.items().constFirst();
    // Not also docked as an X11 tray window.
    EXPECT_FALSE(trayIconOf(shownWindows()).has_value());

    const QString menuReply = busCall(
        {QStringLiteral("--dest=") + item, QStringLiteral("/StatusNotifierItem"),
         QStringLiteral("org.freedesktop.DBus.Properties.Get"),
         QStringLiteral("string:org.kde.StatusNotifierItem"), QStringLiteral("string:Menu")});
    const auto menuPath =
        QRegularExpression(QStringLiteral("object path \"([^\"]+)\"")).match(menuReply).captured(1);
    ASSERT_FALSE(menuPath.isEmpty()) << menuReply.toStdString();

    const QString layout =
        busCall({QStringLiteral("--dest=") + item, menuPath,
                 QStringLiteral("com.canonical.dbusmenu.GetLayout"), QStringLiteral("int32:0"),
                 QStringLiteral("int32:-1"), QStringLiteral("array:string:label")});
    // Each entry: its id, then its properties; a separator has no label.
    QStringList labels;
    QString quitId;
    for (const QString& entry : layout.split(QStringLiteral("struct {"))) {
        const auto id = QRegularExpression(QStringLiteral("^\\s*int32 (\\d+)")).match(entry);
        const auto label =
            QRegularExpression(QStringLiteral("\"label\"\\s+variant\\s+string \"([^\"]*)\""))
                .match(entry);
        if (id.hasMatch() && label.hasMatch()) {
            labels << label.captured(1);
            if (label.captured(1) == QStringLiteral("Quit Quillmoth"))
                quitId = id.captured(1);
        }
    }
    EXPECT_EQ(labels, (QStringList{"Open Quillmoth", "Start / pause block",
                                   QString::fromUtf8("Quick capture…"), "Show mini timer",
                                   "Quit Quillmoth"}))
        << layout.toStdString();
    ASSERT_FALSE(quitId.isEmpty());

    // A plain click the service passes on opens the same entries beside the pointer.
    const auto windowsBefore = shownWindows().size();
    busCall({QStringLiteral("--dest=") + item, QStringLiteral("/StatusNotifierItem"),
             QStringLiteral("org.kde.StatusNotifierItem.Activate"), QStringLiteral("int32:600"),
             QStringLiteral("int32:10")});
    ASSERT_TRUE(waitFor([&] { return shownWindows().size() == windowsBefore + 1; }))
        << "a click on the icon opened no menu";
    runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    ASSERT_TRUE(waitFor([&] { return shownWindows().size() == windowsBefore; }))
        << "Escape left the menu open";
    EXPECT_EQ(program_.state(), QProcess::Running);

    busCall({QStringLiteral("--dest=") + item, menuPath,
             QStringLiteral("com.canonical.dbusmenu.Event"), QStringLiteral("int32:") + quitId,
             QStringLiteral("string:clicked"), QStringLiteral("variant:int32:0"),
             QStringLiteral("uint32:0")});
    ASSERT_TRUE(waitFor([&] { return program_.state() == QProcess::NotRunning; }, 5000))
        << "still running 5 s after Quit was clicked in the tray service's menu";
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0);
}

#else

TEST(QuitFromTheTray, TheMenusQuitEndsTheProgramPromptlyAndCleanly) {
    GTEST_SKIP() << "built without the quillmoth program";
}

#endif

} // namespace
} // namespace qm

#include "quit_desktop_test.moc"
