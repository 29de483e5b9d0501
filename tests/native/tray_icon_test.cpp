/*
 * Follows the tray icon from the text put onto it, through the drawn picture, to the picks its
 * menu reports, all without a real tray. A global test environment supplies one GUI application,
 * and tests that draw text or open windows skip themselves when a non-GUI application came first.
 * The menu tests send key and mouse events straight to the window, so each pick has landed in a
 * list by the time the call returns.
 */
#include "native/tray_icon.h"
#include "native/tray_menu_window.h"
#include "native/tray_status_text.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace qm {
namespace {

// Drawing text and opening windows need a GUI application; without a
// display it runs offscreen. Whoever creates the application first keeps it.
class GuiApplication : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance())
            return;
        // The last argument 0 keeps a platform that is already set. This has to precede the
        // application, whose constructor picks the platform plugin.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    // Before static destruction, which Qt does not survive with an application alive.
    void TearDown() override { app_.reset(); }

private:
    // QGuiApplication refers to argc and argv for as long as it lives, so they are members and not
    // locals of SetUp(). Declared before app_, they are also destroyed after it.
    int argc_ = 1;
    char name_[13] = "native_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

// Registers during static initialization, so the environment is in place before tests run.
// GoogleTest takes ownership of the object, and the variable exists just to make the call happen.
[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new GuiApplication);

// The cast gives null both when there is no application and when it is a plain QCoreApplication,
// such as the one qtApp() makes.
bool guiAvailable() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

// Counts every pixel with any alpha at all, so half-transparent edges count as well.
int opaquePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

TEST(TrayIconTextTest, KeepsTheCountdownWithoutTheBlockIcon) {
    // Only a leading icon comes off: "💻 26m" gives "26m", while "1h 05m" keeps both words although
    // it contains a space, and a lone pause sign stays.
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
    // Of 7744 pixels, more than 774 and fewer than 3872 must be covered, which rules out both an
    // almost empty picture and a filled square.
    EXPECT_GT(filled, 88 * 88 / 10);
    EXPECT_LT(filled, 88 * 88 / 2);
}

TEST(TrayIconImageTest, CountdownChangesTheIconAndIdleIsThePlainMascot) {
    if (!guiAvailable())
        GTEST_SKIP() << "another test made a non-GUI application first";
    const QImage plain = drawTrayIconImage(88, "");
    const QImage first = drawTrayIconImage(88, "26m");
    EXPECT_NE(first, plain);
    EXPECT_NE(drawTrayIconImage(88, "25m"), first);
    // Drawn again after a different text, the picture must be identical, so nothing may carry over
    // from one drawing to the next.
    EXPECT_EQ(drawTrayIconImage(88, "26m"), first);
    EXPECT_NE(drawTrayIconImage(88, "⏸"), plain);
    // Even at 22 pixels the longest kind of countdown has to leave a visible mark.
    EXPECT_NE(drawTrayIconImage(22, "1h 05m"), drawTrayIconImage(22, ""));
    // Without text nothing is drawn over the top half of the mascot either.
    EXPECT_EQ(first.copy(0, 0, 88, 40), plain.copy(0, 0, 88, 40));
}

class TrayIconTest : public ::testing::Test {
protected:
    // A skip in SetUp() also keeps the test body from running, so the body need not ask again.
    void SetUp() override {
        if (!guiAvailable())
            GTEST_SKIP() << "another test made a non-GUI application first";
    }
};

TEST_F(TrayIconTest, MenuHasTheFiveItemsInOrderAndReportsOnlyItsOwnPicks) {
    TrayIcon tray;
    std::vector<std::string> entries;
    // Flattens each entry to id=text, with a dash for a separator, so that one comparison covers
    // ids, texts and order.
    for (const TrayMenuEntry& entry : tray.menuEntries())
        entries.push_back(entry.separator() ? "-" : (entry.id + "=" + entry.text).toStdString());
    EXPECT_EQ(entries,
              (std::vector<std::string>{"show=Open Quillmoth", "-",
                                        "start_pause=Start / pause block", "capture=Quick capture…",
                                        "mini=Show mini timer", "-", "quit=Quit Quillmoth"}));

    QStringList picks;
    QObject::connect(&tray, &TrayIcon::picked, [&](const QString& id) { picks << id; });
    // The empty id and the unknown one are mixed in with the five real ones; neither may reach the
    // signal.
    for (const char* id : {"show", "start_pause", "capture", "mini", "quit", "", "delete_all"})
        tray.pick(QString::fromLatin1(id));
    EXPECT_EQ(picks, (QStringList{"show", "start_pause", "capture", "mini", "quit"}));
}

TEST_F(TrayIconTest, MenuTextsComeFromTheCatalogueWhenItHasThem) {
    // Returns the key itself for messages it lacks, which trayMenuEntries() has to recognise as
    // missing and answer with the built-in English text.
    const MessageLookup t = [](const std::string& key, const auto&) {
        return key == "tray.quit" ? std::string("Beenden") : key;
    };
    const auto entries = trayMenuEntries(t);
    EXPECT_EQ(entries.back().text, "Beenden");
    EXPECT_EQ(entries.front().text, "Open Quillmoth");
}

TEST_F(TrayIconTest, TitleGoesOntoTheIconAndTooltipIsKeptAsSent) {
    TrayIcon tray;
    EXPECT_EQ(tray.tooltip(), "Quillmoth");
    // Taken before any title is set, as the picture that must come back once the title is cleared.
    const QImage idle = tray.image();

    tray.setTitle("💻 26m");
    tray.setTooltip("Deep work: 26 min left");
    EXPECT_EQ(tray.iconText(), "26m");
    EXPECT_EQ(tray.tooltip(), "Deep work: 26 min left");
    EXPECT_NE(tray.image(), idle);

    tray.setTitle("");
    EXPECT_EQ(tray.iconText(), "");
    EXPECT_EQ(tray.image(), idle);
}

TEST_F(TrayIconTest, WithoutATrayItCarriesOn) {
    // Offscreen there is no tray host and no X11 to dock in.
    TrayIcon tray;
    EXPECT_FALSE(TrayIcon::trayAvailable());
    EXPECT_FALSE(tray.shown());
    // With nothing to dock into there is no presence object, so code that uses it must allow for
    // null; title and tooltip are still kept.
    EXPECT_EQ(tray.presence(), nullptr);
    tray.setTitle("5m");
    tray.setTooltip("Deep work");
    EXPECT_EQ(tray.iconText(), "5m");
    EXPECT_EQ(tray.tooltip(), "Deep work");
}

// The menu an X11 tray gets: chosen by pointer or keys, closed without a
// choice by Escape or a click elsewhere (it holds the pointer while open).
class TrayMenuWindowTest : public TrayIconTest {
protected:
    // sendEvent() delivers directly, so the key is fully handled on return, with no event loop or
    // keyboard focus involved.
    void key(int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(&menu, &press);
    }
    // Takes a point in the menu's own coordinates, which may lie outside it. The buttons argument
    // is the state after the event, hence the left button on press and none on release.
    void click(const QPoint& at) {
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), QPointF(menu.mapToGlobal(at)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&menu, &event);
        }
    }

    QStringList picks;
    // Declared after picks, which its callback writes to; members are destroyed in reverse order,
    // so the list outlives the menu.
    TrayMenuWindow menu{trayMenuEntries({}), [this](const QString& id) { picks << id; }};
};

TEST_F(TrayMenuWindowTest, KeysWalkPastSeparatorsWrapAndChoose) {
    menu.popup(QPoint(50, 50));
    ASSERT_TRUE(menu.isVisible());
    key(Qt::Key_Down);
    EXPECT_EQ(menu.highlighted(), "show");
    key(Qt::Key_Down);
    EXPECT_EQ(menu.highlighted(), "start_pause");
    // The first Up goes back over the separator to the top entry, the second wraps round to the
    // last one.
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(menu.highlighted(), "quit");
    key(Qt::Key_Return);
    EXPECT_EQ(picks, QStringList{"quit"});
    EXPECT_FALSE(menu.isVisible());

    // Opening again starts with nothing lit, and Escape chooses nothing.
    menu.popup(QPoint(50, 50));
    EXPECT_EQ(menu.highlighted(), "");
    // Return with nothing lit must add no pick; a wrong one would show in the last comparison.
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(picks, QStringList{"quit"});
}

TEST_F(TrayMenuWindowTest, AClickChoosesTheEntryUnderItAndAClickElsewhereOnlyCloses) {
    menu.popup(QPoint(50, 50));
    const QRect capture = menu.rowRect("capture");
    ASSERT_FALSE(capture.isEmpty());
    EXPECT_TRUE(menu.rowRect("").isEmpty());

    // A separator is no entry.
    const QRect show = menu.rowRect("show");
    // Three pixels below the first entry lies the separator: a click there neither chooses nor
    // closes.
    click(QPoint(show.center().x(), show.bottom() + 3));
    EXPECT_TRUE(picks.isEmpty());
    EXPECT_TRUE(menu.isVisible());

    click(capture.center());
    EXPECT_EQ(picks, QStringList{"capture"});
    EXPECT_FALSE(menu.isVisible());

    menu.popup(QPoint(50, 50));
    // Lies 40 pixels beyond the right edge, a position the window can be sent while it holds the
    // pointer.
    click(QPoint(menu.width() + 40, 10));
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(picks, QStringList{"capture"});
}

TEST_F(TrayMenuWindowTest, OpensBesideThePointerAndStaysOnTheScreen) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    menu.popup(QPoint(50, 50));
    // The menu's corner sits one pixel right of and below the pointer, so the pointer starts
    // outside the menu.
    EXPECT_EQ(menu.position(), QPoint(51, 51));
    // From a tray in the bottom right corner it opens up and to the left.
    const QPoint corner = room.bottomRight() - QPoint(2, 2);
    menu.popup(corner);
    EXPECT_TRUE(room.contains(menu.geometry()))
        << menu.geometry().x() << "," << menu.geometry().y();
    // Merely shifting the menu onto the screen could leave it under the pointer; its bottom edge
    // has to end above it.
    EXPECT_LT(menu.geometry().bottom(), corner.y());
}

} // namespace
} // namespace qm
