// The countdown's digits are drawn as images, one per place. They must look like text in the
// same font, keep their places as the count changes, and follow a change of text or colour.

#include "image_difference.h"
#include "ui_harness.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>

using qm::testing::compare;
using qm::testing::Difference;
using qm::testing::findItem;

namespace {

struct DigitsCase {
    const char* text;
    int pixelSize;
    double offset; // where both land within a pixel
};

// The countdown, and above it the same text set as plain texts in a row, each digit in a cell
// as wide as the widest digit and centred in it.
std::unique_ptr<QQmlApplicationEngine> loadDigits(const DigitsCase& c) {
    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    const QString qml = QStringLiteral(R"(
import QtQuick
import QtQuick.Window
import Quillmoth
Window {
    width: 400
    height: 40 + 3 * %2
    visible: true
    color: "white"
    FontMetrics {
        id: metrics
        font.family: Theme.displayFamily
        font.pixelSize: %2
        font.weight: Font.DemiBold
    }
    Row {
        objectName: "texts"
        x: 10 + %3
        y: 10 + %3
        Repeater {
            model: "%1".length
            Text {
                required property int index
                text: "%1".charAt(index)
                width: text >= "0" && text <= "9" ? Math.max(...[..."0123456789"].map(d => metrics.advanceWidth(d))) : implicitWidth
                horizontalAlignment: Text.AlignHCenter
                color: Theme.text
                font: metrics.font
            }
        }
    }
    TimerDigits {
        objectName: "digits"
        x: 10 + %3
        y: 20 + Math.round(1.5 * %2) + %3
        text: "%1"
        pixelSize: %2
    }
}
)")
                            .arg(QString::fromUtf8(c.text))
                            .arg(c.pixelSize)
                            .arg(c.offset);
    engine->loadData(qml.toUtf8());
    return engine;
}

struct Scene {
    QQuickWindow* window = nullptr;
    QQuickItem* texts = nullptr;
    QQuickItem* digits = nullptr;
};

Scene sceneOf(const QQmlApplicationEngine& engine) {
    Scene scene;
    scene.window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (scene.window) {
        scene.texts = findItem(scene.window->contentItem(), QStringLiteral("texts"));
        scene.digits = findItem(scene.window->contentItem(), QStringLiteral("digits"));
    }
    return scene;
}

// The digits' own box, a little larger, from a grab of the window.
QImage around(const QImage& shot, const QQuickItem* item) {
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return shot.copy(box.toAlignedRect().adjusted(-3, -3, 3, 3));
}

int inkedPixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return inked;
}

} // namespace

TEST(TimerDigits, LookLikeTextInTheSameFont) {
    // The Focus screen's size, the mini timer's, the small one for hours, off the pixel grid.
    const DigitsCase cases[] = {
        {"24:59", 51, 0},   {"+0:05", 51, 0},    {"1:05:00", 36, 0},  {"24:59", 14, 0},
        {"10:01", 51, 0.5}, {"08:47", 51, 0.25}, {"+12:30", 14, 0.7},
    };
    for (const DigitsCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.text << " at " << c.pixelSize << " px, offset " << c.offset);
        const auto engine = loadDigits(c);
        const Scene scene = sceneOf(*engine);
        ASSERT_TRUE(scene.window && scene.texts && scene.digits);
        EXPECT_DOUBLE_EQ(scene.digits->implicitWidth(), scene.texts->implicitWidth());
        EXPECT_DOUBLE_EQ(scene.digits->implicitHeight(), scene.texts->implicitHeight());
        const QImage shot = scene.window->grabWindow();
        const QImage texts = around(shot, scene.texts);
        const QImage digits = around(shot, scene.digits);
        ASSERT_EQ(texts.size(), digits.size());
        EXPECT_GT(inkedPixels(digits), c.pixelSize * 2) << "nothing drawn";
        // Text may set a glyph a fraction of a pixel off the grid where an image lands on it,
        // which shades a soft edge differently; a glyph missing or a pixel out of place puts
        // ink against paper somewhere.
        EXPECT_LE(compare(texts, digits).largest, 128);
    }
}

TEST(TimerDigits, KeepTheirPlacesAndFollowTheCount) {
    const auto engine = loadDigits({"11:11", 51, 0});
    const Scene scene = sceneOf(*engine);
    ASSERT_TRUE(scene.window && scene.digits);
    const double width = scene.digits->implicitWidth();
    const QImage before = around(scene.window->grabWindow(), scene.digits);

    scene.digits->setProperty("text", QStringLiteral("11:18"));
    const QImage after = around(scene.window->grabWindow(), scene.digits);
    EXPECT_DOUBLE_EQ(scene.digits->implicitWidth(), width);
    // Everything left of the last place stays as it was; the last place changes.
    const int lastPlace = after.width() * 4 / 5;
    EXPECT_EQ(compare(before.copy(0, 0, lastPlace - 4, before.height()),
                      after.copy(0, 0, lastPlace - 4, after.height()))
                  .noticeable,
              0);
    // and shows what a countdown started at the new count shows.
    const auto fresh = loadDigits({"11:18", 51, 0});
    const Scene started = sceneOf(*fresh);
    ASSERT_TRUE(started.window && started.digits);
    const QImage expected = around(started.window->grabWindow(), started.digits);
    EXPECT_GT(compare(before, expected).noticeable, 20);
    EXPECT_EQ(compare(after, expected).noticeable, 0);

    // A place more or fewer, as at ten minutes or in overtime, shows what a fresh one shows.
    for (const char* text : {"9:59", "10:00", "+0:05"}) {
        SCOPED_TRACE(text);
        scene.digits->setProperty("text", QString::fromUtf8(text));
        const QImage moved = around(scene.window->grabWindow(), scene.digits);
        const auto other = loadDigits({text, 51, 0});
        const Scene again = sceneOf(*other);
        ASSERT_TRUE(again.window && again.digits);
        EXPECT_EQ(compare(moved, around(again.window->grabWindow(), again.digits)).noticeable, 0);
    }

    // Hidden (the numbers turned off) it stops drawing, and shown again it has caught up.
    scene.digits->setVisible(false);
    scene.digits->setProperty("text", QStringLiteral("11:18"));
    scene.window->grabWindow();
    scene.digits->setVisible(true);
    EXPECT_EQ(compare(around(scene.window->grabWindow(), scene.digits), expected).noticeable, 0);

    scene.digits->setProperty("text", QStringLiteral("11:11"));
    scene.digits->setProperty("text", QStringLiteral("48:08"));
    EXPECT_DOUBLE_EQ(scene.digits->implicitWidth(), width) << "a wider digit moved the rest";
    scene.digits->setProperty("text", QStringLiteral("+0:05"));
    const double overtime = scene.digits->implicitWidth();
    scene.digits->setProperty("text", QStringLiteral("+9:48"));
    EXPECT_DOUBLE_EQ(scene.digits->implicitWidth(), overtime);
}

TEST(TimerDigits, ANewColourRedrawsEveryPlace) {
    const auto engine = loadDigits({"25:00", 51, 0});
    const Scene scene = sceneOf(*engine);
    ASSERT_TRUE(scene.window && scene.digits);
    scene.digits->setProperty("colour", QColor(Qt::red));
    const QImage shot = around(scene.window->grabWindow(), scene.digits);
    int red = 0;
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            red += qRed(p) > 200 && qGreen(p) < 60 ? 1 : 0;
            dark += qRed(p) < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 51 * 8);
    EXPECT_EQ(dark, 0) << "a place kept the old colour";
}
