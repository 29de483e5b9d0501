#include "native/tray_icon.h"
#include "native/tray_status_text.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace qm {
namespace {

// Drawing text and building menus need a widget application; without a
// display it runs offscreen. Whoever creates the application first keeps it.
class WidgetApplication : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance())
            return;
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    // Before static destruction, which Qt does not survive with an application alive.
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[13] = "native_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new WidgetApplication);

bool widgetsAvailable() {
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

int opaquePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

TEST(TrayIconTextTest, KeepsTheCountdownWithoutTheBlockIcon) {
    const struct {
        const char* title;
        const char* text;
    } cases[] = {
        {"💻 26m", "26m"},
        {"1h 05m", "1h 05m"},
        {"✍️ 12h 00m", "12h 00m"},
        {"<1m", "<1m"},
        {"📚 0m", "0m"},
        {"⏸", "⏸"},
        {"💻 ✓", "✓"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trayIconText(c.title), c.text) << c.title;
}

TEST(TrayIconImageTest, SilhouetteStandsInTheMiddleOnTransparency) {
    const QImage image = drawMascotSilhouette(trayIconSourceSize, Qt::black);
    ASSERT_EQ(image.size(), QSize(88, 88));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(87, 87)), 0);
    // The body, about halfway down, is solid.
    EXPECT_EQ(qAlpha(image.pixel(44, 40)), 255);
    const int filled = opaquePixels(image);
    EXPECT_GT(filled, 88 * 88 / 10);
    EXPECT_LT(filled, 88 * 88 / 2);
}

TEST(TrayIconImageTest, CountdownChangesTheIconAndIdleIsThePlainMascot) {
    if (!widgetsAvailable())
        GTEST_SKIP() << "another test made a non-GUI application first";
    const QImage plain = drawTrayIconImage(88, "");
    const QImage first = drawTrayIconImage(88, "26m");
    EXPECT_NE(first, plain);
    EXPECT_NE(drawTrayIconImage(88, "25m"), first);
    EXPECT_EQ(drawTrayIconImage(88, "26m"), first);
    EXPECT_NE(drawTrayIconImage(88, "⏸"), plain);
    EXPECT_NE(drawTrayIconImage(22, "1h 05m"), drawTrayIconImage(22, ""));
    // Without text nothing is drawn over the top half of the mascot either.
    EXPECT_EQ(first.copy(0, 0, 88, 40), plain.copy(0, 0, 88, 40));
}

class TrayIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!widgetsAvailable())
            GTEST_SKIP() << "another test made a non-GUI application first";
    }
};

TEST_F(TrayIconTest, MenuHasTheFiveItemsInOrderAndReportsPicks) {
    TrayIcon tray;
    std::vector<std::string> entries;
    for (QAction* action : tray.menu()->actions())
        entries.push_back(action->isSeparator()
                              ? "-"
                              : (action->objectName() + "=" + action->text()).toStdString());
    EXPECT_EQ(entries,
              (std::vector<std::string>{"show=Open Quillmoth", "-",
                                        "start_pause=Start / pause block", "capture=Quick capture…",
                                        "mini=Show mini timer", "-", "quit=Quit Quillmoth"}));

    QStringList picks;
    QObject::connect(&tray, &TrayIcon::picked, [&](const QString& id) { picks << id; });
    for (QAction* action : tray.menu()->actions())
        if (!action->isSeparator())
            action->trigger();
    EXPECT_EQ(picks, (QStringList{"show", "start_pause", "capture", "mini", "quit"}));
}

TEST_F(TrayIconTest, MenuTextsComeFromTheCatalogueWhenItHasThem) {
    const MessageLookup t = [](const std::string& key, const auto&) {
        return key == "tray.quit" ? std::string("Beenden") : key;
    };
    TrayIcon tray(t);
    const auto actions = tray.menu()->actions();
    EXPECT_EQ(actions.back()->text(), "Beenden");
    EXPECT_EQ(actions.front()->text(), "Open Quillmoth");
}

TEST_F(TrayIconTest, TitleGoesOntoTheIconAndTooltipIsKeptAsSent) {
    TrayIcon tray;
    EXPECT_EQ(tray.tooltip(), "Quillmoth");
    const QImage idle = tray.image();

    tray.setTitle("💻 26m");
    tray.setTooltip("Deep work: 26 min left");
    EXPECT_EQ(tray.iconText(), "26m");
    EXPECT_EQ(tray.tooltip(), "Deep work: 26 min left");
    EXPECT_NE(tray.image(), idle);
    EXPECT_FALSE(tray.systemTrayIcon()->icon().isNull());

    tray.setTitle("");
    EXPECT_EQ(tray.iconText(), "");
    EXPECT_EQ(tray.image(), idle);
}

TEST_F(TrayIconTest, WithoutATrayItCarriesOn) {
    // Offscreen there is no tray host.
    TrayIcon tray;
    EXPECT_FALSE(tray.trayAvailable());
    tray.setTitle("5m");
    EXPECT_EQ(tray.iconText(), "5m");
}

} // namespace
} // namespace qm
