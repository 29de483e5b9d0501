// The main window running alone (`--no-host`): a block shows in the window
// title, the capture shortcut opens the capture box, and the data comes back
// from the kept image after a restart.

#include "shell_fixture.h"
#include "state/application_store.h"
#include "web_mode_run.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>
#include <gtest/gtest.h>
#include <memory>

namespace qm::testing {
namespace {

// Runs the main window without a host and checks what the user sees against the store and the
// files in the test's folder. Each test starts its runs with run(), which hands back a program
// that has been waited for; destroying it ends that run. The folder belongs to the test, so
// several runs within one test meet the same data while tests never share any. The last test
// starts the desktop program instead, to show that these boxes belong to web mode alone.
class WebMode : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    std::unique_ptr<WebModeRun> run(bool fresh = false) {
        auto r = std::make_unique<WebModeRun>(dir, fresh);
        // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a
        // value. A test therefore goes on even if the run did not become ready.
        EXPECT_TRUE(r->ready());
        return r;
    }

    QTemporaryDir dir;
};

TEST_F(WebMode, ABlockShowsInTheTitleAndTheCaptureBoxParksAThought) {
    auto r = run();
    ASSERT_TRUE(r->window());
    r->store().updateSettings({{"onboardingDone", true}});
    r->app().router()->reset(QStringLiteral("/"));
    // Only visible items are found: the overlays are on, both boxes closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r->item("webOverlays") != nullptr; }));
    EXPECT_EQ(r->item("webCaptureBox"), nullptr);
    EXPECT_EQ(r->item("webMiniBox"), nullptr);

    NewProject project;
    project.name = "Novel";
    project.colour = "#E76F51";
    project.icon = "📘";
    const Project novel = r->store().createProject(project);
    ApplicationStore::BlockRequest request;
    request.projectId = std::optional<std::string>(novel.id);
    request.minutes = 25;
    r->store().addBlock(request);
    r->store().startBlock();
    r->store().notifyListeners();
    // While a block runs, something stands before the separator; with none running, the title is
    // the bare name again, as checked at the end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return r->window()->title().endsWith(" · Quillmoth"); }));
    EXPECT_NE(r->window()->title(), "Quillmoth");

    // The capture shortcut is a key press of the window.
    QTest::keyClick(r->window(), Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(r->shows("webCaptureBox"));
    const QQuickItem* box = r->item("webCaptureBox");
    EXPECT_EQ(box->y(), 64);
    EXPECT_EQ(box->width(), 560);
    // Centred across the window: at a width of 1100 this is (1100 - 560) / 2 = 270.
    EXPECT_EQ(box->x(), (r->window()->width() - 560) / 2);
    // The keys go to the window, not to the box, so they arrive only if opening the box also gave
    // its field the focus.
    for (const QChar c : QStringLiteral("call the plumber")) {
        QTest::keyClick(r->window(), c.toLatin1());
    }
    QTest::keyClick(r->window(), Qt::Key_Return);
    // Saving and closing are waited for separately, as either may take a turn of the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return r->store().repos().parking.countOpen() == 1; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return r->item("webCaptureBox") == nullptr; }));
    EXPECT_EQ(r->store().repos().parking.list().front().text, "call the plumber");

    // Escape closes it without saving; what was typed waits for the next opening.
    QTest::keyClick(r->window(), Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(r->shows("webCaptureBox"));
    QTest::keyClick(r->window(), 'x');
    QTest::keyClick(r->window(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return r->item("webCaptureBox") == nullptr; }));
    // Still the one thought from before: the "x" was not parked.
    EXPECT_EQ(r->store().repos().parking.countOpen(), 1);

    r->store().finishActive("completed");
    r->store().notifyListeners();
    EXPECT_TRUE(QTest::qWaitFor([&] { return r->window()->title() == "Quillmoth"; }));
    // No database file appears in the folder, since this mode keeps its data in the key/value
    // file.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("quillmoth.db"))));
}

TEST_F(WebMode, TheMiniTimerBoxAnswersThroughTheSupervisorAndFilesGoToDownloads) {
    auto r = run();
    PlatformServices* platform = r->app().platform();
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->kind(), "web");

    platform->setMiniTimerVisible(true);
    ASSERT_TRUE(r->shows("webMiniBox"));
    const QQuickItem* box = r->item("webMiniBox");
    EXPECT_EQ(box->x(), 16);
    // The box sits in the lower left corner, 16 from the left edge and 16 from the bottom.
    EXPECT_EQ(box->y() + box->height(), r->window()->height() - 16);
    EXPECT_EQ(box->width(), 240);
    // Its close button goes to the supervisor, which hides the box again.
    ASSERT_TRUE(r->shows("miniHide"));
    QQuickItem* hide = r->item("miniHide");
    // The click needs window coordinates, so the button's centre is mapped from its own to the
    // scene's.
    QTest::mouseClick(r->window(), Qt::LeftButton, Qt::NoModifier,
                      hide->mapToScene(QPointF(hide->width() / 2, hide->height() / 2)).toPoint());
    EXPECT_TRUE(QTest::qWaitFor([&] { return r->item("webMiniBox") == nullptr; }));

    std::vector<SaveOutcome> outcomes;
    for (int i = 0; i < 2; ++i) {
        platform->saveTextFile("quillmoth-export.json", "{\"run\":" + std::to_string(i) + "}",
                               [&](SaveOutcome outcome) { outcomes.push_back(outcome); });
    }
    // Checked with no wait in between, so each save has to report its outcome before saveTextFile
    // returns.
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].saved && outcomes[1].saved);
    const QDir downloads(dir.filePath(QStringLiteral("Downloads")));
    QFile first(downloads.filePath(QStringLiteral("quillmoth-export.json")));
    // The second save under the same name must not replace the first: it gets " (1)" before the
    // ending, and the contents below show which is which.
    QFile second(downloads.filePath(QStringLiteral("quillmoth-export (1).json")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), "{\"run\":0}");
    EXPECT_EQ(second.readAll(), "{\"run\":1}");
}

TEST_F(WebMode, TheNextRunShowsTheSameDataAndAFreshOneStartsEmpty) {
    {
        // The block ends the run before the next one starts, so the second run reads what the
        // first has finished writing.
        auto r = run();
        r->store().updateSettings({{"onboardingDone", true}});
        // Nothing waits after this, so the thought has to be kept at the latest while the run is
        // shut down.
        r->store().capture("keep this thought");
    }
    {
        auto r = run();
        // Stops the test here, because front() below needs an entry.
        ASSERT_EQ(r->store().repos().parking.countOpen(), 1);
        EXPECT_EQ(r->store().repos().parking.list().front().text, "keep this thought");
        EXPECT_TRUE(r->store().state().settings->onboardingDone);
    }
    {
        // Same folder, but asked to start fresh: neither the thought nor the finished onboarding
        // may come through.
        auto r = run(true);
        EXPECT_EQ(r->store().repos().parking.countOpen(), 0);
        EXPECT_FALSE(r->store().state().settings->onboardingDone);
    }
}

class DesktopOverlays : public ShellFixture {};

TEST_F(DesktopOverlays, TheDesktopProgramDrawsNoBoxes) {
    ASSERT_TRUE(ui->app().platform());
    EXPECT_EQ(ui->app().platform()->kind(), "desktop");
    // Both boxes are asked for and given 50 ms to appear; without the requests, finding none would
    // prove nothing.
    ui->app().platform()->setMiniTimerVisible(true);
    ui->app().platform()->showCapture();
    QTest::qWait(50);
    EXPECT_EQ(item("webOverlays"), nullptr);
    EXPECT_EQ(item("webCaptureBox"), nullptr);
    EXPECT_EQ(item("webMiniBox"), nullptr);
}

} // namespace
} // namespace qm::testing
