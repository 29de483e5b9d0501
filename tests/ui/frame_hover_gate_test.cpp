// A frame the gate is asked to quiet goes out without Qt Quick's made-up hover
// event, and only that frame: the next one brings hover up to date again, and input
// before the quiet frame keeps the event in it.

#include "ui/frame_hover_gate.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct HoverScene {
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    QQuickItem* target = nullptr;

    HoverScene() {
        engine.loadData(R"(
import QtQuick
import QtQuick.Window
Window {
    width: 200
    height: 200
    visible: true
    Rectangle {
        objectName: "target"
        x: 150
        width: 40
        height: 40
        color: "coral"
        MouseArea {
            objectName: "area"
            anchors.fill: parent
            hoverEnabled: true
        }
    }
}
)");
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        if (window) {
            target = window->contentItem()->childItems().value(0);
        }
    }

    bool hovered() const {
        return target->findChild<QObject*>(QStringLiteral("area"))
            ->property("containsMouse")
            .toBool();
    }

    // Changes the scene and waits until a frame has gone out with the change.
    bool nextFrame(const std::function<void()>& change) {
        QSignalSpy frames(window, &QQuickWindow::afterAnimating);
        change();
        return frames.wait(2000);
    }
};

} // namespace

// The pointer rests on the window, away from the item.
class FrameHoverGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.window && scene.target);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(scene.window));
        QTest::mouseMove(scene.window, QPoint(20, 20));
    }

    HoverScene scene;
    qm::FrameHoverGate gate{scene.window};
};

TEST_F(FrameHoverGateTest, QuietsOneFrameAndTheNextCatchesUp) {
    gate.skipNextFrame();
    EXPECT_TRUE(gate.skipping());
    // The item moves under the resting pointer in the quiet frame: hover does not follow.
    ASSERT_TRUE(scene.nextFrame([&] { scene.target->setX(0); }));
    EXPECT_FALSE(gate.skipping());
    EXPECT_EQ(gate.quietFrames(), 1);
    EXPECT_FALSE(scene.hovered());

    // Any later frame sends the event again.
    ASSERT_TRUE(scene.nextFrame([&] { scene.target->setProperty("color", QColor("teal")); }));
    EXPECT_TRUE(scene.hovered());
    EXPECT_EQ(gate.quietFrames(), 1);
}

TEST_F(FrameHoverGateTest, InputBeforeTheFrameKeepsItsHover) {
    gate.skipNextFrame();
    QTest::keyClick(scene.window, Qt::Key_Shift);
    EXPECT_FALSE(gate.skipping());
    ASSERT_TRUE(scene.nextFrame([&] { scene.target->setX(0); }));
    EXPECT_TRUE(scene.hovered());
    EXPECT_EQ(gate.quietFrames(), 0);
}

// A skip that meets no frame lapses, and one taken back is gone at once.
TEST_F(FrameHoverGateTest, ASkipLapsesWithoutAFrameAndCanBeTakenBack) {
    gate.skipNextFrame();
    QTest::qWait(200); // nothing changed, so nothing needs drawing
    EXPECT_FALSE(gate.skipping());

    const int quiet = gate.quietFrames();
    gate.skipNextFrame();
    gate.keepNextFrame();
    EXPECT_FALSE(gate.skipping());
    ASSERT_TRUE(scene.nextFrame([&] { scene.target->setX(0); }));
    EXPECT_TRUE(scene.hovered());
    EXPECT_EQ(gate.quietFrames(), quiet);
}

TEST_F(FrameHoverGateTest, LeavesAHiddenWindowAlone) {
    scene.window->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scene.window->isExposed(); }));
    gate.skipNextFrame();
    EXPECT_FALSE(gate.skipping());
}
