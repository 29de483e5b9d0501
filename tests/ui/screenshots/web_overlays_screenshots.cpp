// Pictures of the main window running alone with both boxes open over Today,
// wide and narrow, light and dark, for people to look at (nothing is compared).

#include "web_mode_run.h"

#include <gtest/gtest.h>

using namespace qm;
using qm::testing::WebModeRun;

namespace {

// Starts the app once per window size, with the theme as test parameter, and pictures Today with
// the capture box and the mini timer box both open. The store gets its settings, a project and a
// running block first; then the platform services open the boxes, and the picture waits until both
// show. Both sizes use one temporary folder, so the second start can find what the first one left.
class WebOverlaysShots : public ::testing::TestWithParam<const char*> {};

TEST_P(WebOverlaysShots, CaptureAndMiniTimerOverToday) {
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    for (const QSize size : {QSize(1100, 760), QSize(420, 760)}) {
        WebModeRun run(dir, false);
        ASSERT_TRUE(run.ready());
        run.window()->resize(size);
        run.store().updateSettings({{"onboardingDone", true}, {"theme", GetParam()}});
        run.app().router()->reset(QStringLiteral("/"));
        // With the folder shared, this keeps the second size from adding another "Novel".
        if (run.store().state().projects->empty()) {
            NewProject project;
            project.name = "Novel";
            project.colour = "#E76F51";
            project.icon = "📘";
            run.store().createProject(project);
        }
        ApplicationStore::BlockRequest request;
        request.minutes = 25;
        run.store().addBlock(request);
        run.store().startBlock();
        run.store().notifyListeners();
        PlatformServices* platform = run.app().platform();
        ASSERT_TRUE(platform);
        platform->setMiniTimerVisible(true);
        platform->showCapture();
        ASSERT_TRUE(run.shows("webCaptureBox"));
        ASSERT_TRUE(run.shows("webMiniBox"));
        QTest::qWait(400);
        const QString dirName = QStringLiteral(QM_SCREENSHOT_DIR);
        // Saving an image does not create missing folders.
        QDir().mkpath(dirName);
        run.window()->grabWindow().save(
            QDir(dirName).filePath(QStringLiteral("web-overlays-%1-%2.png")
                                       .arg(QString::fromLatin1(GetParam()))
                                       .arg(size.width())));
        // Ends the block so that the next size does not begin with one still running.
        run.store().finishActive("completed");
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, WebOverlaysShots, ::testing::Values("light", "dark"));

} // namespace
