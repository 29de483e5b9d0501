// Pictures of the visual language for people to look at: every control and
// drawing on one page, the mascot's poses large and in motion, and the shell
// in both themes and widths (nothing is compared).

#include "gallery_fixture.h"
#include "shell_fixture.h"
#include "storage/repositories.h"
#include "theme_probe.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlApplicationEngine>

using namespace qm;
using qm::testing::ShellFixture;
using qm::testing::themeOf;

namespace {

// Saves pictures of the gallery page and of the app shell, straight from the rendered window. The
// gallery test sets properties on the QML theme object itself: first reduced motion for still
// pictures of the page and of enlarged poses, then full motion to catch poses halfway. The shell
// test goes through the store instead, and so also checks that a changed setting reaches the QML
// theme and the window colour. Grabs wait briefly after a change so that a new frame can be drawn.
void save(QQuickWindow* window, const QString& name) {
    QTest::qWait(60);
    const QString dir = QStringLiteral(QM_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    window->grabWindow().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

using GalleryScreenshots = qm::testing::GalleryFixture;

} // namespace

TEST_F(GalleryScreenshots, EveryControlAndPose) {
    themeObject->setProperty("motionSetting", QStringLiteral("reduced"));
    QTest::qWait(1500); // the first poses play out
    QQuickItem* toast = qm::testing::findItem(window->contentItem(), QStringLiteral("toast"));
    ASSERT_TRUE(toast) << "the moment toast shows";
    for (const char* mode : {"light", "dark"}) {
        themeObject->setProperty("themeSetting", QString::fromLatin1(mode));
        save(window, QStringLiteral("gallery-") + QLatin1String(mode));
    }
    // Large enough to check the cut lines: wing, beak, smiling and straight eye.
    for (const char* pose : {"idle", "shrug"}) {
        QQuickItem* mascot = qm::testing::findItem(window->contentItem(),
                                                   QStringLiteral("mascot-") + QLatin1String(pose));
        ASSERT_TRUE(mascot);
        mascot->setProperty("size", 600);
        // Lifts the enlarged mascot above its neighbours, which it now overlaps and which would
        // otherwise be drawn over it.
        mascot->setZ(10);
        QTest::qWait(60);
        window->grabWindow()
            .copy(mascot->mapRectToScene(QRectF(0, 0, mascot->width(), mascot->height())).toRect())
            .save(QDir(QStringLiteral(QM_SCREENSHOT_DIR))
                      .filePath(QStringLiteral("mascot-large-") + QLatin1String(pose) + ".png"));
        // Shrinks it again so that it does not cover the next pose.
        mascot->setProperty("size", 130);
    }
    // Each pose caught in the middle of its movement.
    themeObject->setProperty("themeSetting", QStringLiteral("light"));
    // Reduced motion was set at the start and has to be undone before movement can be caught.
    themeObject->setProperty("motionSetting", QStringLiteral("full"));
    for (const char* pose : {"celebrate", "nod", "shrug", "checkin"}) {
        QQuickItem* mascot = qm::testing::findItem(window->contentItem(),
                                                   QStringLiteral("mascot-") + QLatin1String(pose));
        // A new value for the key sets the movement off again, as the poses have already played
        // out.
        mascot->setProperty("playKey", QStringLiteral("again"));
        // The movements differ in pace, so each has its own moment: 520 ms for checkin, 330 for
        // shrug and 200 for the other two.
        QTest::qWait(std::string_view(pose) == "checkin" ? 520
                     : std::string_view(pose) == "shrug" ? 330
                                                         : 200);
        // Crops with a margin for limbs that move outside the item: 30 at the left, top and right,
        // and 10 below. An item 130 wide gives a crop 190 wide.
        window->grabWindow()
            .copy(
                mascot
                    ->mapRectToScene(QRectF(-30, -30, mascot->width() + 60, mascot->height() + 40))
                    .toRect())
            .save(QDir(QStringLiteral(QM_SCREENSHOT_DIR))
                      .filePath(QStringLiteral("mascot-moving-") + QLatin1String(pose) + ".png"));
    }
}

TEST_F(ShellFixture, ShellScreenshotsInBothThemesAndWidths) {
    QObject* themeObject = themeOf(*qmlEngine(ui->window()));
    ASSERT_TRUE(themeObject);
    ui->app().store()->updateSettings({{"motion", "reduced"}});
    // Three parked thoughts, so the Parking lot shows its count.
    for (const char* text : {"Call the printer", "Idea for the intro", "Water the plants"}) {
        ui->app().store()->repos().parking.create(text);
    }
    // The thoughts went straight into the repository, past the store, so the store has to reload
    // them before its listeners are told.
    ui->app().store()->refreshParking();
    ui->app().store()->notifyListeners();
    EXPECT_TRUE(ui->waitForItem(QStringLiteral("navCount")));
    for (const char* mode : {"light", "dark"}) {
        ui->app().store()->updateSettings({{"theme", mode}});
        // Read without any wait: the setting has to be in the QML theme by the time updateSettings
        // returns.
        EXPECT_EQ(themeObject->property("themeSetting").toString(), QLatin1String(mode));
        EXPECT_EQ(
            ui->window()->color(),
            QColor(QString::fromLatin1(std::string_view(mode) == "dark" ? "#1c1719" : "#fcf5e8")));
        // The previous theme's pass ended at the narrow size, so the wide one is set each time.
        ui->window()->resize(1100, 760);
        ui->app().router()->navigate(QStringLiteral("/plan"));
        QTest::qWait(50);
        ui->screenshot(QStringLiteral("shell-wide-") + QLatin1String(mode));
        ui->window()->resize(380, 700);
        QTest::qWait(50);
        ui->screenshot(QStringLiteral("shell-narrow-") + QLatin1String(mode));
    }
    // The theme object has to keep "system" as it is, not turn it into light or dark.
    ui->app().store()->updateSettings({{"theme", "system"}});
    EXPECT_EQ(themeObject->property("themeSetting").toString(), "system");
}
