// The timer disc draws its wedge in pieces, the sectors the edge has left and the
// live one it is in, so a step repaints one sector's box. Drawn together they must
// look like the wedge drawn whole, wherever the disc lands on the pixels.

#include "image_difference.h"
#include "ui/day_enums.h"
#include "ui/theme_drawing.h"
#include "ui_harness.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using qm::testing::compare;
using qm::testing::Difference;
using qm::testing::findItem;

namespace {

struct DiscCase {
    int size;
    double remaining;
    double offset; // where the disc lands within a pixel
};

// Two discs alike side by side; the second one is then made to draw its wedge whole.
std::unique_ptr<QQmlApplicationEngine> loadPair(const DiscCase& c) {
    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    const QString qml = QStringLiteral(R"(
import QtQuick
import QtQuick.Window
import Quillmoth
Window {
    width: %1 * 2 + 40
    height: %1 + 20
    visible: true
    color: "white"
    ProgressDisc { objectName: "split"; x: 10 + %3; y: 10 + %3; size: %1; remaining: %2 }
    ProgressDisc { objectName: "whole"; x: %1 + 30 + %3; y: 10 + %3; size: %1; remaining: %2 }
}
)")
                            .arg(c.size)
                            .arg(c.remaining, 0, 'g', 10)
                            .arg(c.offset);
    engine->loadData(qml.toUtf8());
    return engine;
}

std::vector<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name) {
    std::vector<QQuickItem*> found;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name) {
            found.push_back(child);
        }
        const auto below = itemsNamed(child, name);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// Shown or not, unlike findItem.
QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
    const auto found = itemsNamed(root, name);
    return found.empty() ? nullptr : found.front();
}

// The sectors the edge has left, which the face paints under the live piece.
int settledSectors(QQuickItem* disc) {
    QQuickItem* face = itemNamed(disc, QStringLiteral("discFace"));
    return face ? face->property("settledTo").toInt() - face->property("settledFrom").toInt() : -1;
}

// The pair's window, the disc that draws its wedge in pieces and the one made to draw it whole.
struct Pair {
    QQuickWindow* window = nullptr;
    QQuickItem* split = nullptr;
    QQuickItem* whole = nullptr;
};

Pair pairOf(const QQmlApplicationEngine& engine) {
    Pair pair;
    pair.window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (pair.window) {
        pair.split = findItem(pair.window->contentItem(), QStringLiteral("split"));
        pair.whole = findItem(pair.window->contentItem(), QStringLiteral("whole"));
    }
    return pair;
}

void drawWhole(QQuickItem* disc) {
    QQuickItem* face = itemNamed(disc, QStringLiteral("discFace"));
    ASSERT_TRUE(face);
    face->setProperty("settledTo", 0);
    face->setProperty("settledFrom", 0);
    QQuickItem* live = itemNamed(disc, QStringLiteral("discLive"));
    ASSERT_TRUE(live);
    live->setVisible(false);
    QQuickItem* whole = itemNamed(disc, QStringLiteral("discWhole"));
    ASSERT_TRUE(whole);
    whole->setVisible(true);
    auto* path = disc->findChild<QObject*>(QStringLiteral("discWholePath"));
    ASSERT_TRUE(path);
    path->setProperty("path", qm::Drawing().discWedgePath(disc->property("shown").toReal(),
                                                          disc->property("size").toReal()));
}

} // namespace

TEST(DiscDrawing, TheWedgeInPiecesLooksLikeTheWedgeWhole) {
    // Hour marks and the steps either side, the last steps before twelve, the sizes the
    // screens use, odd sizes and discs off the pixel grid.
    const DiscCase cases[] = {
        {300, 0.99, 0},     {300, 0.9985, 0}, {300, 0.8, 0},    {300, 0.7502, 0},
        {300, 0.7497, 0},   {300, 0.6, 0},    {300, 0.5002, 0}, {300, 0.4998, 0},
        {300, 0.5052, 0},   {300, 0.3, 0},    {300, 0.2502, 0}, {300, 0.2498, 0},
        {300, 0.1, 0},      {300, 0.0875, 0}, {300, 0.004, 0},  {300, 0.9194, 0},
        {199, 0.8, 0.5},    {199, 0.55, 0.5}, {199, 0.3, 0.25}, {199, 0.9985, 0.5},
        {199, 0.4203, 0.5}, {120, 0.7, 0.3},  {120, 0.2, 0.7},  {257, 0.51, 0.4},
        {257, 0.6705, 0.4}, {84, 0.45, 0.5},  {84, 0.97, 0},    {84, 0.0886, 0.5},
    };
    for (const DiscCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "size " << c.size << " remaining " << c.remaining
                                          << " offset " << c.offset);
        const auto engine = loadPair(c);
        const Pair pair = pairOf(*engine);
        ASSERT_TRUE(pair.window && pair.split && pair.whole);
        const int seams = settledSectors(pair.split);
        drawWhole(pair.whole);
        const QImage shot = pair.window->grabWindow();
        const int span = c.size + 2;
        const Difference d =
            compare(shot.copy(10, 10, span, span), shot.copy(c.size + 30, 10, span, span));
        // Where two pieces meet at the rim, the overlap draws the rim's soft edge twice, a
        // step darker, over a pixel or two. A seam or a missing sliver is a line of them.
        EXPECT_LE(d.noticeable, 6 + 3 * seams);
        EXPECT_LE(d.largest, 48);
    }
}

// The point of the pieces: while the block runs, a step redraws the live piece, about one
// sector's box; the face paints the sectors the edge has left. Paused, the wedge is drawn
// whole.
TEST(DiscDrawing, AStepRedrawsOneSectorsBox) {
    struct Case {
        double remaining;
        int settled;
        double largest; // in rims
    };
    // Next to twelve the live piece holds the first sector as well.
    for (const Case c : {Case{0.9, 10, 0.62}, Case{0.7, 8, 0.62}, Case{0.4, 4, 0.62},
                         Case{0.1, 1, 0.62}, Case{0.05, 0, 0.62}, Case{0.998, 10, 1.1}}) {
        SCOPED_TRACE(::testing::Message() << "remaining " << c.remaining);
        const auto engine = loadPair({300, c.remaining, 0});
        QQuickItem* disc = pairOf(*engine).split;
        ASSERT_TRUE(disc);
        QQuickItem* live = itemNamed(disc, QStringLiteral("discLive"));
        QQuickItem* whole = itemNamed(disc, QStringLiteral("discWhole"));
        ASSERT_TRUE(live && whole);
        EXPECT_TRUE(live->isVisible());
        EXPECT_FALSE(whole->isVisible());
        EXPECT_EQ(settledSectors(disc), c.settled);
        const double rim = 300.0 * 92 / 200;
        EXPECT_LE(std::max(live->width(), live->height()), c.largest * rim + 6);

        disc->setProperty("phase", static_cast<int>(qm::Phase::Paused));
        EXPECT_FALSE(live->isVisible());
        EXPECT_TRUE(whole->isVisible());
        EXPECT_EQ(settledSectors(disc), 0);
    }
}

// What a step repaints of the images under the digits must stay one rectangle, or Qt blends
// them on its thread pool: on the Focus screen's disc the opaque middle behind the digits
// keeps clear of the live piece, wherever the edge is.
TEST(DiscDrawing, TheQuietMiddleKeepsClearOfEveryPiece) {
    const auto engine = loadPair({300, 0.5, 0});
    QQuickItem* disc = pairOf(*engine).split;
    ASSERT_TRUE(disc);
    QQuickItem* middle = itemNamed(disc, QStringLiteral("discQuietMiddle"));
    QQuickItem* live = itemNamed(disc, QStringLiteral("discLive"));
    ASSERT_TRUE(middle && live);
    const auto boxOf = [disc](QQuickItem* item) {
        return item->mapRectToItem(disc, QRectF(0, 0, item->width(), item->height()));
    };
    const QRectF quiet = boxOf(middle);
    for (int step = 1; step < 434; ++step) {
        disc->setProperty("remaining", step / 434.0);
        if (live->isVisible()) {
            EXPECT_FALSE(boxOf(live).intersects(quiet)) << step;
        }
    }
}

// The face under the wedge is painted as one picture: the circle of radius 96, a tick at
// every hour mark from radius 87 to 93, and the centre hole above it all.
TEST(DiscDrawing, TheFaceShowsItsCircleTicksAndHole) {
    const auto engine = loadPair({400, 0, 0});
    auto* window = qobject_cast<QQuickWindow*>(engine->rootObjects().value(0));
    ASSERT_TRUE(window);
    const QImage shot = window->grabWindow();
    const QColor face(QStringLiteral("#f6ecda"));
    const QColor tick(QStringLiteral("#eadcc4"));
    const QColor hole(QStringLiteral("#fffdf8"));
    // In the disc's 200-unit box, which is 400 pixels here, placed at (10, 10).
    const auto at = [&shot](double radius, double degrees) {
        const double angle = degrees * std::acos(-1.0) / 180;
        return shot.pixelColor(qRound(10 + 2 * (100 + radius * std::sin(angle))),
                               qRound(10 + 2 * (100 - radius * std::cos(angle))));
    };
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
               std::abs(a.blue() - b.blue()) <= 3;
    };
    for (int mark = 0; mark < 12; ++mark) {
        SCOPED_TRACE(::testing::Message() << "hour mark " << mark);
        EXPECT_TRUE(near(at(90, mark * 30), tick)) << at(90, mark * 30).name().toStdString();
        EXPECT_TRUE(near(at(90, mark * 30 + 15), face));
        EXPECT_TRUE(near(at(95, mark * 30), face)) << "the tick stops at radius 93";
        EXPECT_TRUE(near(at(84, mark * 30), face)) << "the tick starts at radius 87";
        EXPECT_TRUE(near(at(99, mark * 30 + 15), Qt::white)) << "the face ends at radius 96";
        EXPECT_TRUE(near(at(50, mark * 30 + 15), hole));
    }
}

// The face's image is copied to whole pixels while the live piece is drawn where it lies, so a
// disc moved by part of a pixel (a scroll, a resize) paints its face again to match.
TEST(DiscDrawing, ADiscMovedByPartOfAPixelStillMeetsItsLivePiece) {
    const DiscCase c{199, 0.55, 0};
    const auto engine = loadPair(c);
    const auto [window, split, whole] = pairOf(*engine);
    ASSERT_TRUE(window && split && whole);
    drawWhole(whole);
    const int span = c.size + 2;
    for (const double shift : {0.5, 0.3, 0.0}) {
        SCOPED_TRACE(::testing::Message() << "moved by " << shift);
        window->grabWindow();
        split->setX(10 + shift);
        split->setY(10 + shift);
        whole->setX(c.size + 30 + shift);
        whole->setY(10 + shift);
        const QImage shot = window->grabWindow();
        const Difference d =
            compare(shot.copy(10, 10, span, span), shot.copy(c.size + 30, 10, span, span));
        EXPECT_LE(d.noticeable, 6 + 3 * settledSectors(split));
    }
}
