// The help screen in its states, light and dark, wide and narrow: nothing cut,
// nothing overlapping, every keyboard stop named.

#include "day_fixture.h"
#include "layout_checks.h"

#include <gmock/gmock.h>

using namespace qm;
using ::testing::IsEmpty;

namespace qm::testing {
namespace {

class HelpLayout : public DayFixture {
protected:
    void checkEveryLook(const char* state) {
        for (const Look& look : looks) {
            showLook(store(), ui->window(), look);
            EXPECT_THAT(layoutFaults(ui->window()), IsEmpty()) << state << " " << lookName(look);
        }
    }
};

TEST_F(HelpLayout, BrowsingSearchingAndOpenTopics) {
    store().updateSettings({{"motion", "reduced"}});
    const std::pair<const char*, const char*> states[] = {
        {"browse", "/help"},
        {"results", "/help?q=pause"},
        {"no results", "/help?q=xylophone"},
        {"shortcuts open", "/help?topic=shortcuts"},
        {"long article open", "/help?topic=rotation"},
    };
    for (const auto& [state, address] : states) {
        go(QString::fromLatin1(address));
        ASSERT_TRUE(waitFor("helpSearch"));
        checkEveryLook(state);
    }
}

} // namespace
} // namespace qm::testing
