// Close the day for people to look at: an evening with thoughts to sort and an empty one,
// in both themes, wide and narrow, at the top and at the closing card.

#include "close_day_scene.h"
#include "screenshots/screenshot_looks.h"

using namespace qm;
using qm::testing::CloseDayScene;
using qm::testing::inEachLook;

namespace {

class CloseDayScreenshots : public CloseDayScene {
protected:
    void shoot(const QString& name) {
        inEachLook(store(), ui->window(), name, [&](const QString& base) {
            QTest::qWait(80);
            scrollTo("pageTitle");
            ui->screenshot(base);
            scrollTo("closeDaySeeWins");
            ui->screenshot(base + "-end");
        });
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
