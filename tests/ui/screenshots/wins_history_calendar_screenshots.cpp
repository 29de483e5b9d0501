// Wins, History and Calendar for people to look at: empty, a lived day, a
// quiet past day, this month, a past month and an empty one, in both themes,
// wide and narrow (build*/screenshots/wins-*.png, history-*, calendar-*).

#include "screenshots/screenshot_looks.h"
#include "wins_fixture.h"

using namespace qm;
using qm::testing::inEachLook;
using qm::testing::WinsFixture;

namespace {

// Opens Wins, History and Calendar at an address, waits for an item that proves the right state,
// and pictures the page in both themes and sizes. The page stays open while the looks change,
// unlike in the shared screenshot fixture. The empty pages have to come first, because the lived
// day and the September work fill the store for the pictures after them.
class LookBackScreenshots : public WinsFixture {
protected:
    void shoot(const char* address, const char* shown, const QString& name,
               const char* lower = nullptr) {
        go(QStringLiteral("/"));
        go(QString::fromLatin1(address));
        ASSERT_TRUE(waitFor(shown));
        inEachLook(store(), ui->window(), name, [&](const QString& base) {
            QTest::qWait(80);
            // The look before may have left the page scrolled down to the lower item.
            scrollTo("pageTitle");
            ui->screenshot(base);
            // The lower part is optional: where it is not showing, its "-end" picture is skipped
            // without a failure.
            if (lower && showing(lower)) {
                scrollTo(lower);
                ui->screenshot(base + "-end");
            }
        });
        store().updateSettings({{"theme", "light"}});
        ui->window()->resize(1100, 760);
    }
};

TEST_F(LookBackScreenshots, EveryState) {
    store().updateSettings({{"motion", "reduced"}});
    shoot("/summary", "winsQuietTitle", "wins-empty");
    shoot("/history", "historyEmpty", "history-empty");

    liveTheDay();
    // Naming std::pair once lets the other entries be bare braces. The four days differ widely,
    // from 20 to 200 minutes.
    for (const auto& [day, minutes] : {std::pair{"2026-09-03", 20},
                                       {"2026-09-08", 45},
                                       {"2026-09-15", 120},
                                       {"2026-09-22", 200}}) {
        workedOn(day, minutes, thesis.id);
    }
    planOn("2026-10-20");
    store().capture("Look up train times");
    store().notifyListeners();
    shoot("/summary", "winsList", "wins-today", "winsReflection");
    shoot("/summary/2026-10-20", "winsReflection", "wins-past");
    shoot("/history", "historyList", "history");
    shoot("/calendar", "calendarTotals", "calendar-current", "calendarGrid");
    shoot("/calendar?month=2026-09", "calendarTotals", "calendar-past", "calendarGrid");
    // Nothing here adds work in August, so the wait is for the grid instead of the totals.
    shoot("/calendar?month=2026-08", "calendarGrid", "calendar-empty", "calendarGrid");
}

} // namespace
