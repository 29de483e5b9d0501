// The main window opens at the size the native host gives it even when no host
// is there (tests, a window loaded on its own): both read the same shapes.

#include "native/window_shape.h"
#include "ui_harness.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using qm::testing::MainWindowHarness;

TEST(WindowSizes, MainWindowQmlTakesTheHostsShape) {
    QTemporaryDir dir;
    MainWindowHarness ui(dir.path());
    ui.load();
    ASSERT_TRUE(ui.window());
    const qm::WindowShape shape = qm::windowShapeFor("main");
    EXPECT_EQ(ui.window()->size(), QSize(shape.width, shape.height));
    EXPECT_EQ(ui.window()->minimumSize(), QSize(shape.minWidth, shape.minHeight));
    EXPECT_EQ(ui.window()->size(), QSize(1100, 760));
    ASSERT_TRUE(ui.waitForStatus(QStringLiteral("ready")));
}
