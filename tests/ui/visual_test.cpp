// The visual language: theme and motion switches, and screenshots of the
// shell, the mascot's poses and the timer disc for people to look at.

#include "shell_fixture.h"
#include "storage/repositories.h"
#include "ui/theme_appearance.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>

using namespace qm;
using qm::testing::ShellFixture;

namespace {

// The Theme singleton of the window's engine, reached the way QML reaches it.
QObject* theme(QQuickWindow* window) {
    QQmlComponent probe(qmlEngine(window));
    probe.setData("import QtQml\nimport Quillmoth\nQtObject { property QtObject theme: Theme }",
                  QUrl(QStringLiteral("qrc:/probe/ThemeProbe.qml")));
    std::unique_ptr<QObject> object(probe.create());
    return object ? object->property("theme").value<QObject*>() : nullptr;
}

void save(QQuickWindow* window, const QString& name) {
    QTest::qWait(60);
    const QString dir = QStringLiteral(QM_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    window->grabWindow().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Every drawing and control on one page; kept beside this file.
QUrl galleryUrl() {
    return QUrl::fromLocalFile(
        QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("gallery/Gallery.qml")));
}

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.load(galleryUrl());
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        ASSERT_TRUE(window);
        themeObject = theme(window);
        ASSERT_TRUE(themeObject);
    }
    void TearDown() override {
        if (themeObject) {
            themeObject->setProperty("themeSetting", QStringLiteral("system"));
            themeObject->setProperty("motionSetting", QStringLiteral("system"));
        }
        Appearance::instance()->setSystemDark(false);
        Appearance::instance()->setSystemReducedMotion(false);
    }

    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    QObject* themeObject = nullptr;
};

} // namespace

TEST_F(GalleryTest, SystemAppearanceIsFollowedUnlessTheSettingsSayOtherwise) {
    Appearance& system = *Appearance::instance();
    const QColor lightBg(QStringLiteral("#fcf5e8"));
    const QColor darkBg(QStringLiteral("#1c1719"));

    system.setSystemDark(true);
    EXPECT_EQ(window->color(), darkBg) << "system theme follows a dark desktop";
    system.setSystemDark(false);
    EXPECT_EQ(window->color(), lightBg) << "and switches back at once";

    themeObject->setProperty("themeSetting", QStringLiteral("dark"));
    EXPECT_EQ(window->color(), darkBg);
    themeObject->setProperty("themeSetting", QStringLiteral("light"));
    system.setSystemDark(true);
    EXPECT_EQ(window->color(), lightBg) << "an explicit light wins over the desktop";

    system.setSystemReducedMotion(true);
    EXPECT_TRUE(themeObject->property("reducedMotion").toBool())
        << themeObject->property("motionSetting").toString().toStdString() << " "
        << system.systemReducedMotion();
    themeObject->setProperty("motionSetting", QStringLiteral("full"));
    EXPECT_FALSE(themeObject->property("reducedMotion").toBool());
    system.setSystemReducedMotion(false);
    themeObject->setProperty("motionSetting", QStringLiteral("reduced"));
    EXPECT_TRUE(themeObject->property("reducedMotion").toBool());

    QVariant resolved;
    QMetaObject::invokeMethod(themeObject, "resolve", Q_RETURN_ARG(QVariant, resolved),
                              Q_ARG(QVariant, QStringLiteral("--qm-teal")));
    EXPECT_EQ(resolved.value<QColor>(), QColor(QStringLiteral("#2a9d8f"))) << "light is still set";
    QMetaObject::invokeMethod(themeObject, "resolve", Q_RETURN_ARG(QVariant, resolved),
                              Q_ARG(QVariant, QStringLiteral("#7C6FE0")));
    EXPECT_EQ(resolved.toString(), "#7C6FE0");
}

TEST_F(GalleryTest, ReducedMotionLeavesTheMascotAtRest) {
    themeObject->setProperty("motionSetting", QStringLiteral("reduced"));
    QQuickItem* mascot =
        qm::testing::findItem(window->contentItem(), QStringLiteral("mascot-celebrate"));
    ASSERT_TRUE(mascot);
    const QRect area =
        mascot->mapRectToScene(QRectF(-20, -40, mascot->width() + 40, mascot->height() + 60))
            .toRect();
    const QImage before = window->grabWindow().copy(area);
    mascot->setProperty("playKey", 1);
    QTest::qWait(150);
    EXPECT_EQ(window->grabWindow().copy(area), before) << "nothing moves";

    themeObject->setProperty("motionSetting", QStringLiteral("full"));
    mascot->setProperty("playKey", 2);
    QTest::qWait(150);
    EXPECT_NE(window->grabWindow().copy(area), before) << "full motion hops";
}

TEST_F(GalleryTest, Screenshots) {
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
        mascot->setZ(10);
        QTest::qWait(60);
        window->grabWindow()
            .copy(mascot->mapRectToScene(QRectF(0, 0, mascot->width(), mascot->height())).toRect())
            .save(QDir(QStringLiteral(QM_SCREENSHOT_DIR))
                      .filePath(QStringLiteral("mascot-large-") + QLatin1String(pose) + ".png"));
        mascot->setProperty("size", 130);
    }
    // Each pose caught in the middle of its movement.
    themeObject->setProperty("themeSetting", QStringLiteral("light"));
    themeObject->setProperty("motionSetting", QStringLiteral("full"));
    for (const char* pose : {"celebrate", "nod", "shrug", "checkin"}) {
        QQuickItem* mascot = qm::testing::findItem(window->contentItem(),
                                                   QStringLiteral("mascot-") + QLatin1String(pose));
        mascot->setProperty("playKey", QStringLiteral("again"));
        QTest::qWait(std::string_view(pose) == "checkin" ? 520
                     : std::string_view(pose) == "shrug" ? 330
                                                         : 200);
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
    QObject* themeObject = theme(ui->window());
    ASSERT_TRUE(themeObject);
    ui->app().store()->updateSettings({{"motion", "reduced"}});
    // Three parked thoughts, so the Parking lot shows its count.
    for (const char* text : {"Call the printer", "Idea for the intro", "Water the plants"}) {
        ui->app().store()->repos().parking.create(text);
    }
    ui->app().store()->refreshParking();
    ui->app().store()->notifyListeners();
    EXPECT_TRUE(ui->waitForItem(QStringLiteral("navCount")));
    for (const char* mode : {"light", "dark"}) {
        ui->app().store()->updateSettings({{"theme", mode}});
        EXPECT_EQ(themeObject->property("themeSetting").toString(), QLatin1String(mode));
        EXPECT_EQ(
            ui->window()->color(),
            QColor(QString::fromLatin1(std::string_view(mode) == "dark" ? "#1c1719" : "#fcf5e8")));
        ui->window()->resize(1100, 760);
        ui->app().router()->navigate(QStringLiteral("/plan"));
        QTest::qWait(50);
        ui->screenshot(QStringLiteral("shell-wide-") + QLatin1String(mode));
        ui->window()->resize(380, 700);
        QTest::qWait(50);
        ui->screenshot(QStringLiteral("shell-narrow-") + QLatin1String(mode));
    }
    ui->app().store()->updateSettings({{"theme", "system"}});
    EXPECT_EQ(themeObject->property("themeSetting").toString(), "system");
}
