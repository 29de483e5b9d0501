// The quick-capture window of the real program under X11, without a window
// manager and with one: the capture shortcut opens it over whatever is in
// front and it takes the keyboard, Enter saves the typed thought into the
// database file, Escape, a blank Enter and a click elsewhere close it without
// saving, and the keyboard goes back to the window that had it.

#include "desktop/desktop_harness.h"
#include "native/x11_active_window.h"
#include "storage/database_file.h"
#include "storage/temp_dir.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRasterWindow>
#include <QScreen>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>

namespace qm {
namespace {

using test::runTool;
using test::waitFor;

#ifdef QM_PROGRAM

QString xdotool(const QStringList& args) {
    QString output;
    runTool(QStringLiteral("xdotool"), args, &output);
    return output.trimmed();
}

void pause(int ms) {
    waitFor([] { return false; }, ms);
}

// Another program's window. Without a window manager nobody moves the
// keyboard on a click, so it takes the keyboard itself when clicked, as a
// click-to-focus manager would give it.
class OtherWindow : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(), size()), QColor(0x3a, 0x5f, 0x8f));
        painter.setPen(Qt::white);
        painter.drawText(QRect(QPoint(), size()), Qt::AlignCenter, title());
    }
    void mousePressEvent(QMouseEvent*) override { requestActivate(); }
};

// No window manager (""), or the one named.
class CaptureShortcutTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (const QString manager = QString::fromLatin1(GetParam()); !manager.isEmpty()) {
            if (QStandardPaths::findExecutable(manager).isEmpty()) {
                GTEST_SKIP() << manager.toStdString() << " is not installed";
            }
            manager_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            manager_.start(manager, {QStringLiteral("--sm-disable")});
            ASSERT_TRUE(manager_.waitForStarted(5000));
            ASSERT_TRUE(waitFor(x11WindowManagerRunning)) << "the window manager never came up";
        } else {
            ASSERT_FALSE(x11WindowManagerRunning()) << "a window manager is already running";
        }

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUILLMOTH_DATA_DIR"),
                   QString::fromStdString(data_.file("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                   QString::fromStdString(runtime_.path().string()));
        program_.setProcessEnvironment(env);
        program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program_.start(QStringLiteral(QM_PROGRAM), {});
        ASSERT_TRUE(program_.waitForStarted(5000));
        ASSERT_TRUE(waitFor([&] { return !windowNamed("^Quillmoth$").isEmpty(); }, 30000))
            << "the main window never appeared";
        mainWindow_ = windowNamed("^Quillmoth$");

        other_.setTitle(QStringLiteral("Another program"));
        other_.setGeometry(20, 40, 320, 200);
    }
    void TearDown() override {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(5000);
        }
        // Asked to leave, a window manager takes its root properties with
        // it; killed, it would leave the next test's clients believing in it.
        if (manager_.state() != QProcess::NotRunning) {
            manager_.terminate();
            if (!manager_.waitForFinished(5000)) {
                manager_.kill();
                manager_.waitForFinished(5000);
            }
        }
    }

    bool withManager() const { return manager_.state() != QProcess::NotRunning; }

    // A visible top-level window of the program, by title.
    QString windowNamed(const char* pattern) {
        // --all: xdotool matches any one condition by default.
        return xdotool({QStringLiteral("search"), QStringLiteral("--all"),
                        QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                        QString::number(program_.processId()), QStringLiteral("--name"),
                        QString::fromLatin1(pattern)})
            .section(QLatin1Char('\n'), 0, 0);
    }
    QString captureWindow() { return windowNamed("^Park a thought$"); }
    QString focused() { return xdotool({QStringLiteral("getwindowfocus")}); }
    QString otherId() const { return QString::number(other_.winId()); }

    // As the user would: through the window manager when there is one.
    void giveKeyboardTo(const QString& window) {
        xdotool({withManager() ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"),
                 window});
    }
    void showOther() {
        other_.show();
        other_.requestActivate();
        ASSERT_TRUE(waitFor([&] { return other_.isActive(); }));
        ASSERT_EQ(focused(), otherId());
    }

    // The supervisor registers the shortcut once the main window is ready:
    // press until the capture window answers; then it must have the keyboard.
    void openCapture() {
        ASSERT_TRUE(waitFor(
            [&] {
                xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+space")});
                return waitFor([&] { return !captureWindow().isEmpty(); }, 1500);
            },
            30000))
            << "the capture shortcut never opened the capture window";
        const QString capture = captureWindow();
        ASSERT_TRUE(waitFor([&] { return focused() == capture; }))
            << "the capture window " << capture.toStdString()
            << " should have the keyboard; it is on " << focused().toStdString();
    }
    void type(const char* text) {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                 QString::fromLatin1(text)});
    }
    void key(const char* name) { xdotool({QStringLiteral("key"), QString::fromLatin1(name)}); }
    void expectClosedAndFocusOn(const QString& window) {
        EXPECT_TRUE(waitFor([&] { return captureWindow().isEmpty(); }))
            << "the capture window should have closed";
        EXPECT_TRUE(waitFor([&] { return focused() == window; }))
            << "the keyboard should be on " << window.toStdString() << ", it is on "
            << focused().toStdString();
    }
    std::vector<std::string> parked() {
        auto repos = openRepositories(data_.file("data") + "/quillmoth.db", false);
        std::vector<std::string> texts;
        for (const ParkingItem& item : repos->parking.list()) {
            texts.push_back(item.text);
        }
        return texts;
    }
    void screenshot(const QString& name) {
#ifdef QM_SCREENSHOT_DIR
        pause(300); // the last keys drawn
        const QString dir = QStringLiteral(QM_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        const QString manager =
            withManager() ? QString::fromLatin1(GetParam()) : QStringLiteral("no-window-manager");
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QDir(dir).filePath(name + QLatin1Char('-') + manager + QStringLiteral(".png")));
#endif
    }

    test::TempDir data_;
    test::TempDir runtime_;
    QProcess manager_;
    QProcess program_;
    QString mainWindow_;
    OtherWindow other_;
};

TEST_P(CaptureShortcutTest, SavesFromAnotherClientAndHandsTheKeyboardBack) {
    showOther();
    openCapture();
    EXPECT_TRUE(waitFor([&] { return !other_.isActive(); }));
    // Pressed again while open: the window to go back to stays the first one.
    key("ctrl+shift+space");
    type("Buy stamps");
    screenshot(QStringLiteral("desktop-capture-typed"));
    key("Return");

    expectClosedAndFocusOn(otherId());
    EXPECT_TRUE(waitFor([&] { return other_.isActive(); }));
    // The main window counts it too, but only its own screen shows that.
    EXPECT_EQ(parked(), std::vector<std::string>{"Buy stamps"});
    pause(500);
    EXPECT_EQ(focused(), otherId()) << "the main window was left as it was";
}

TEST_P(CaptureShortcutTest, FromTheMainWindowTheKeyboardGoesBackToIt) {
    giveKeyboardTo(mainWindow_);
    ASSERT_TRUE(waitFor([&] { return focused() == mainWindow_; }));

    openCapture();
    type("Call the plumber");
    key("Return");
    expectClosedAndFocusOn(mainWindow_);
    EXPECT_EQ(parked(), std::vector<std::string>{"Call the plumber"});
}

TEST_P(CaptureShortcutTest, EscapeBlankEnterAndAClickElsewhereCloseWithoutSaving) {
    showOther();
    const struct {
        const char* how;
        const char* typed;
        std::function<void()> close;
    } cases[] = {
        {"Escape", "Not this", [&] { key("Escape"); }},
        {"Enter on a blank line", "   ", [&] { key("Return"); }},
        {"a click on another window", "Nor this",
         [&] {
             xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), otherId(),
                      QStringLiteral("60"), QStringLiteral("60"), QStringLiteral("click"),
                      QStringLiteral("1")});
         }},
    };
    for (const auto& closing : cases) {
        SCOPED_TRACE(closing.how);
        giveKeyboardTo(otherId());
        ASSERT_TRUE(waitFor([&] { return focused() == otherId(); }));
        openCapture();
        type(closing.typed);
        closing.close();
        expectClosedAndFocusOn(otherId());
    }
    EXPECT_TRUE(parked().empty());
}

INSTANTIATE_TEST_SUITE_P(CaptureShortcut, CaptureShortcutTest, ::testing::Values("", "openbox"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return *info.param ? std::string(info.param)
                                                : std::string("NoWindowManager");
                         });

#else

TEST(CaptureShortcutTest, SavesFromAnotherClientAndHandsTheKeyboardBack) {
    GTEST_SKIP() << "built without the quillmoth program";
}

#endif

} // namespace
} // namespace qm
