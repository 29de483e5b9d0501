// The visual language: the theme follows the desktop unless the settings say
// otherwise, and reduced motion keeps the mascot still.

#include "gallery_fixture.h"
#include "theme_probe.h"
#include "ui/theme_appearance.h"
#include "ui_harness.h"

#include <QFileInfo>
#include <QQmlApplicationEngine>

using namespace qm;
using qm::testing::themeOf;

namespace {

using GalleryTest = qm::testing::GalleryFixture;

} // namespace

// Sets what the desktop reports and what the user's settings say, one at a time, and reads the
// outcome from the window's colour and the theme's properties. Each setting is tried against a
// desktop that says the opposite, so a pass shows which of the two won. The second test compares
// pictures of the mascot taken before and after it is told to play.
TEST_F(GalleryTest, SystemAppearanceIsFollowedUnlessTheSettingsSayOtherwise) {
    Appearance& system = *Appearance::instance();
    const QColor lightBg(QStringLiteral("#fcf5e8"));
    const QColor darkBg(QStringLiteral("#1c1719"));

    system.setSystemDark(true);
    EXPECT_EQ(window->color(), darkBg) << "system theme follows a dark desktop";
    system.setSystemDark(false);
    EXPECT_EQ(window->color(), lightBg) << "and switches back at once";

    // The desktop is light at this point, so only the setting can make the window dark.
    themeObject->setProperty("themeSetting", QStringLiteral("dark"));
    EXPECT_EQ(window->color(), darkBg);
    themeObject->setProperty("themeSetting", QStringLiteral("light"));
    system.setSystemDark(true);
    EXPECT_EQ(window->color(), lightBg) << "an explicit light wins over the desktop";

    // The motion setting has not been touched yet, so the desktop's wish is what counts here.
    system.setSystemReducedMotion(true);
    EXPECT_TRUE(themeObject->property("reducedMotion").toBool())
        << themeObject->property("motionSetting").toString().toStdString() << " "
        << system.systemReducedMotion();
    themeObject->setProperty("motionSetting", QStringLiteral("full"));
    EXPECT_FALSE(themeObject->property("reducedMotion").toBool());
    // The desktop allows motion again, which leaves the setting as the only reason for the result
    // to be reduced.
    system.setSystemReducedMotion(false);
    themeObject->setProperty("motionSetting", QStringLiteral("reduced"));
    EXPECT_TRUE(themeObject->property("reducedMotion").toBool());

    QVariant resolved;
    QMetaObject::invokeMethod(themeObject, "resolve", Q_RETURN_ARG(QVariant, resolved),
                              Q_ARG(QVariant, QStringLiteral("--qm-teal")));
    // A name that starts with two dashes is looked up in the theme, and the colour found is that
    // of the light theme.
    EXPECT_EQ(resolved.value<QColor>(), QColor(QStringLiteral("#2a9d8f"))) << "light is still set";
    QMetaObject::invokeMethod(themeObject, "resolve", Q_RETURN_ARG(QVariant, resolved),
                              Q_ARG(QVariant, QStringLiteral("#7C6FE0")));
    // A plain colour value comes back as it was given. Its capital letters show this, since a
    // QColor turned into text is written in lower case.
    EXPECT_EQ(resolved.toString(), "#7C6FE0");
}

TEST_F(GalleryTest, ReducedMotionLeavesTheMascotAtRest) {
    themeObject->setProperty("motionSetting", QStringLiteral("reduced"));
    QQuickItem* mascot =
        qm::testing::findItem(window->contentItem(), QStringLiteral("mascot-celebrate"));
    ASSERT_TRUE(mascot);
    // The mascot's own box with 20 to spare left, right and below and 40 above, so a hop beyond
    // its edges is still in the picture.
    const QRect area =
        mascot->mapRectToScene(QRectF(-20, -40, mascot->width() + 40, mascot->height() + 60))
            .toRect();
    // Taken once, at rest, and used for both comparisons below.
    const QImage before = window->grabWindow().copy(area);
    mascot->setProperty("playKey", 1);
    QTest::qWait(150);
    EXPECT_EQ(window->grabWindow().copy(area), before) << "nothing moves";

    themeObject->setProperty("motionSetting", QStringLiteral("full"));
    // A new number, because setting 1 again would be no change and start nothing.
    mascot->setProperty("playKey", 2);
    QTest::qWait(150);
    // The picture is taken 150 ms into the movement; if the hop were over by then, the two would
    // be equal.
    EXPECT_NE(window->grabWindow().copy(area), before) << "full motion hops";
}
