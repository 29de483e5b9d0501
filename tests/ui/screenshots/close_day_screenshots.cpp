// Close the day for people to look at: an evening with thoughts to sort and an empty one,
// in both themes, wide and narrow, at the top and at the closing card.

#include "close_day_scene.h"

using namespace qm;
using qm::testing::CloseDayScene;

namespace {

class CloseDayScreenshots : public CloseDayScene {
protected:
    void shoot(const QString& name) {
        const std::pair<const char*, QSize> sizes[] = {{"", {1100, 760}}, {"-narrow", {420, 760}}};
        for (const char* theme : {"light", "dark"}) {
            store().updateSettings({{"theme", theme}});
            for (const auto& [suffix, size] : sizes) {
                ui->window()->resize(size);
                QTest::qWait(80);
                const QString base =
                    name + QString::fromLatin1(suffix) + "-" + QString::fromLatin1(theme);
                scrollTo("pageTitle");
                ui->screenshot(base);
                scrollTo("closeDaySeeWins");
                ui->screenshot(base + "-end");
            }
        }
        store().updateSettings({{"theme", "light"}});
    }
};

TEST_F(CloseDayScreenshots, EmptyAndFull) {
    store().updateSettings({{"motion", "reduced"}});
    go("/shutdown");
    ASSERT_TRUE(waitFor("closeDayNoProjects"));
    shoot("closeday-empty");

    fillAnEvening();
    go("/");
    go("/shutdown");
    ASSERT_TRUE(waitFor("closeDayThoughtsCard"));
    shoot("closeday-evening");
}

} // namespace
