#include "desktop/desktop_harness.h"
#include "native/tray_icon.h"
#include "storage/temp_dir.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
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

#else

TEST(QuitFromTheTray, TheMenusQuitEndsTheProgramPromptlyAndCleanly) {
    GTEST_SKIP() << "built without the quillmoth program";
}

#endif

} // namespace
} // namespace qm
