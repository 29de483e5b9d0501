// Screenshots of the Settings screen for people to look at: the whole page with
// the defaults, and with the optional rows shown, in both themes, wide and
// narrow. The window is as tall as the page.

#include "day_fixture.h"
#include "screenshots/screenshot_looks.h"

using namespace qm;
using qm::testing::DayFixture;
using qm::testing::inEachLook;
using qm::testing::ShotSize;

namespace {

class SettingsScreenshots : public DayFixture {
protected:
    // The tall page again in window-high pieces, which an image viewer shows
    // at a readable size.
    void savePieces(const QString& file) {
        const QImage whole = ui->window()->grabWindow();
        const int piece = 1300;
        for (int top = 0, n = 1; top < whole.height(); top += piece, ++n) {
            whole.copy(0, top, whole.width(), std::min(piece, whole.height() - top))
                .save(QDir(QStringLiteral(QM_SCREENSHOT_DIR))
                          .filePath(file + QStringLiteral("-part%1.png").arg(n)));
        }
    }

    void shoot(const QString& name) {
        const ShotSize sizes[] = {{"", {1100, 3300}}, {"-narrow", {420, 4900}}};
        inEachLook(
            store(), ui->window(), name,
            [&](const QString& file) {
                go(QStringLiteral("/"));
                go(QStringLiteral("/settings"));
                QTest::qWait(150);
                ui->screenshot(file);
                savePieces(file);
            },
            sizes);
    }
};

TEST_F(SettingsScreenshots, States) {
    shoot(QStringLiteral("settings-defaults"));
    store().updateSettings({{"focusSound", true}, {"lunchEnabled", false}});
    shoot(QStringLiteral("settings-focus-sound"));
    // The top of the page as a window shows it.
    ui->window()->resize(1100, 760);
    go(QStringLiteral("/settings"));
    QTest::qWait(150);
    ui->screenshot(QStringLiteral("settings-window"));
}

} // namespace
