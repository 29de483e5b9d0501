// Wins, History and Calendar in their states, light and dark, wide and narrow,
// at the top of the page and scrolled down: nothing cut, nothing overlapping,
// every keyboard stop named.

#include "layout_checks.h"
#include "wins_fixture.h"

#include <gmock/gmock.h>

using namespace qm;
using ::testing::IsEmpty;

namespace qm::testing {
namespace {

// Checks the pages that look back over past days, first with nothing recorded and then with
// recorded work. For each state checkEveryLook goes through four pairs of theme and size, scrolls
// to each named place that is showing, and measures the window there. The order matters: the empty
// states can be seen only before liveTheDay and workedOn have added their days.
class LookBackLayout : public WinsFixture {
protected:
    void checkEveryLook(const char* state, std::initializer_list<const char*> places) {
        const std::pair<const char*, QSize> looks[] = {{"light", {1100, 760}},
                                                       {"dark", {1100, 760}},
                                                       {"light", {380, 700}},
                                                       {"dark", {380, 700}}};
        for (const auto& [theme, size] : looks) {
            store().updateSettings({{"theme", theme}});
            ui->window()->resize(size);
            QTest::qWait(60);
            for (const char* place : places) {
                // A place that is not showing is passed over without a failure, so a list may name
                // parts that only some looks display.
                if (!showing(place)) {
                    continue;
                }
                scrollTo(place);
                EXPECT_THAT(layoutFaults(ui->window()), IsEmpty())
                    << state << " " << theme << " " << size.width() << " at " << place;
            }
        }
        // Back to wide and light, so the next state does not start from the narrow dark window
        // that ended the loop.
        store().updateSettings({{"theme", "light"}});
        ui->window()->resize(1100, 760);
        QTest::qWait(30);
    }
    // Goes by way of the home page, so that the address is opened anew even when the same page was
    // the last one shown.
    void open(const char* address, const char* shown) {
        go(QStringLiteral("/"));
        go(QString::fromLatin1(address));
        ASSERT_TRUE(waitFor(shown));
    }
};

TEST_F(LookBackLayout, EmptyThenLivedDays) {
    store().updateSettings({{"motion", "reduced"}});
    open("/summary", "winsQuietTitle");
    checkEveryLook("wins, no plan", {"pageTitle"});
    open("/history", "historyEmpty");
    checkEveryLook("history, no days", {"pageTitle"});
    open("/calendar", "calendarGrid");
    checkEveryLook("calendar, nothing this month", {"pageTitle", "calendarGrid"});

    liveTheDay();
    // Four September days with different amounts, from 20 to 200 minutes, give the past month's
    // calendar unequal days to draw.
    for (const auto& [day, minutes] : {std::pair{"2026-09-03", 20},
                                       {"2026-09-08", 45},
                                       {"2026-09-15", 120},
                                       {"2026-09-22", 200}}) {
        workedOn(day, minutes, thesis.id);
    }
    // This day gets a plan but no call to workedOn, which makes it the quiet day opened by its
    // address below.
    planOn("2026-10-20");
    open("/summary", "winsList");
    checkEveryLook("wins, a lived day", {"pageTitle", "winsHabits", "winsReflection"});
    open("/summary/2026-10-20", "winsReflection");
    checkEveryLook("wins, a quiet past day", {"pageTitle", "winsReflection"});
    open("/history", "historyList");
    checkEveryLook("history", {"pageTitle"});
    open("/calendar", "calendarTotals");
    checkEveryLook("calendar, this month", {"pageTitle", "calendarGrid"});
    open("/calendar?month=2026-09", "calendarTotals");
    checkEveryLook("calendar, a past month", {"pageTitle", "calendarGrid"});
}

} // namespace
} // namespace qm::testing
