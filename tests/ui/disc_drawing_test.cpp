// The timer disc draws its wedge in two parts, the quarters the edge has left and
// the quarter it is in, so a tick repaints a quarter of the disc. Drawn together
// they must look like the wedge drawn whole, wherever the disc lands on the pixels.

#include "ui/theme_drawing.h"
#include "ui_harness.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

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

void drawWhole(QQuickItem* disc) {
    QQuickItem* settled = findItem(disc, QStringLiteral("discSettled"));
    if (settled) {
        settled->setVisible(false);
    }
    QQuickItem* box = findItem(disc, QStringLiteral("discLiveBox"));
    ASSERT_TRUE(box);
    box->setPosition({0, 0});
    box->setSize(disc->size());
    auto* wedge = disc->findChild<QObject*>(QStringLiteral("discWedgePath"));
    ASSERT_TRUE(wedge);
    wedge->setProperty("path", qm::Drawing().discWedgePath(disc->property("shown").toReal(),
                                                           disc->property("size").toReal()));
}

struct Difference {
    int largest = 0;    // the largest step of one colour channel
    int noticeable = 0; // pixels off by more than a rounding step
};

Difference compare(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int step = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            d.largest = std::max(d.largest, step);
            d.noticeable += step > 8 ? 1 : 0;
        }
    }
    return d;
}

} // namespace

TEST(DiscDrawing, TheWedgeInPartsLooksLikeTheWedgeWhole) {
    // Every quarter and its edges, the last steps before twelve, the sizes the screens use,
    // odd sizes and discs off the pixel grid.
    const DiscCase cases[] = {
        {300, 0.99, 0},   {300, 0.9985, 0},   {300, 0.8, 0},    {300, 0.7502, 0}, {300, 0.7497, 0},
        {300, 0.6, 0},    {300, 0.5002, 0},   {300, 0.4998, 0}, {300, 0.3, 0},    {300, 0.2502, 0},
        {300, 0.2498, 0}, {300, 0.1, 0},      {300, 0.004, 0},  {199, 0.8, 0.5},  {199, 0.55, 0.5},
        {199, 0.3, 0.25}, {199, 0.9985, 0.5}, {120, 0.7, 0.3},  {120, 0.2, 0.7},  {257, 0.51, 0.4},
        {84, 0.45, 0.5},  {84, 0.97, 0},
    };
    for (const DiscCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "size " << c.size << " remaining " << c.remaining
                                          << " offset " << c.offset);
        const auto engine = loadPair(c);
        auto* window = qobject_cast<QQuickWindow*>(engine->rootObjects().value(0));
        ASSERT_TRUE(window);
        QQuickItem* split = findItem(window->contentItem(), QStringLiteral("split"));
        QQuickItem* whole = findItem(window->contentItem(), QStringLiteral("whole"));
        ASSERT_TRUE(split && whole);
        drawWhole(whole);
        const QImage shot = window->grabWindow();
        const int span = c.size + 2;
        const Difference d =
            compare(shot.copy(10, 10, span, span), shot.copy(c.size + 30, 10, span, span));
        // The two parts' rims meet within a few pixels of a quarter line: there the edge
        // may be drawn twice, a step darker. A seam or a missing sliver is a line of them.
        EXPECT_LE(d.noticeable, 6);
        EXPECT_LE(d.largest, 48);
    }
}

// The point of drawing it in parts: away from twelve, what a tick redraws is one
// quarter of the disc and a margin, not the whole disc.
TEST(DiscDrawing, ATickRedrawsAQuarterOfTheDisc) {
    for (const double remaining : {0.9, 0.7, 0.4, 0.1}) {
        const auto engine = loadPair({300, remaining, 0});
        auto* window = qobject_cast<QQuickWindow*>(engine->rootObjects().value(0));
        ASSERT_TRUE(window);
        QQuickItem* box = findItem(findItem(window->contentItem(), QStringLiteral("split")),
                                   QStringLiteral("discLiveBox"));
        ASSERT_TRUE(box);
        const double quarter = 300.0 * 92 / 200 + 12;
        EXPECT_LE(box->width(), quarter) << remaining;
        EXPECT_LE(box->height(), quarter) << remaining;
    }
}
