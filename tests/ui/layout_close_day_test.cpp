// Close the day in its states, light and dark, wide and narrow, at the top of the page and
// scrolled to the closing card: nothing cut, nothing overlapping, every keyboard stop named.

#include "close_day_scene.h"
#include "layout_checks.h"

#include <gmock/gmock.h>

using namespace qm;
using ::testing::IsEmpty;

namespace qm::testing {
namespace {

class CloseDayLayout : public CloseDayScene {
protected:
    void checkEveryLook(const char* state) {
        for (const Look& look : looks) {
            showLook(store(), ui->window(), look);
            for (const char* place :
                 {"pageTitle", "closeDayThoughts", "closeDayStep", "closeDaySeeWins"}) {
                if (!item(place)) {
                    continue;
                }
                scrollTo(place);
                EXPECT_THAT(layoutFaults(ui->window()), IsEmpty())
                    << state << " " << lookName(look) << " at " << place;
            }
        }
    }
};

TEST_F(CloseDayLayout, AnEveningToSortAndAnEmptyOne) {
    store().updateSettings({{"motion", "reduced"}});
    go(QStringLiteral("/shutdown"));
    ASSERT_TRUE(waitFor("closeDayNoProjects"));
    checkEveryLook("no projects, nothing parked");

    fillAnEvening();
    go(QStringLiteral("/"));
    go(QStringLiteral("/shutdown"));
    ASSERT_TRUE(waitFor("closeDayThoughtsCard"));
    checkEveryLook("projects and parked thoughts");
}

} // namespace
} // namespace qm::testing
