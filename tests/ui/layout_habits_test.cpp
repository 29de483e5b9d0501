// The Habits list in its states, light and dark, wide and narrow: nothing cut, nothing
// overlapping, every keyboard stop named, even with long names, emoji and a paused habit.

#include "day_fixture.h"
#include "layout_checks.h"
#include "model/time.h"

#include <gmock/gmock.h>

using namespace qm;
using ::testing::IsEmpty;

namespace qm::testing {
namespace {

// Takes the Habits list from empty to full cards, a habit logged today and the suggestions, and
// measures each state in all four looks. One test carries all the states in order, because the
// later ones build on the habits made before. The history is written first, then the clock moves
// on and the store reloads its logs, so the cards have past days to show.
class HabitsLayout : public DayFixture {
protected:
    void checkEveryLook(const char* state) {
        for (const Look& look : looks) {
            showLook(store(), ui->window(), look);
            EXPECT_THAT(layoutFaults(ui->window()), IsEmpty()) << state << " " << lookName(look);
        }
    }

    // Goes by way of the start page, so the second call is a change of path even when the list is
    // already open.
    void openList() {
        go(QStringLiteral("/"));
        go(QStringLiteral("/habits"));
        ASSERT_TRUE(waitFor("habitsNew"));
    }
};

TEST_F(HabitsLayout, EmptyAndWithSeveralCards) {
    store().updateSettings({{"motion", "reduced"}});
    openList();
    ASSERT_TRUE(waitFor("habitsEmpty"));
    checkEveryLook("empty");

    // Created a while ago, so every nudge has days to read.
    setNow(clockTimeOn("2026-12-01", "09:00"));
    NewHabit walk;
    walk.name = "Walk";
    walk.anchor = "a work block";
    walk.fullVersion = "go for a 10-minute walk";
    walk.tinyVersion = "step outside for two minutes";
    walk.defaultMinutes = 10;
    walk.icon = "🚶";
    const Habit kept = store().createHabit(walk);
    NewHabit long_;
    long_.name = "🌱 " + std::string(120, 'w') + " 👩‍🌾✨";
    long_.anchor = "my " + std::string(80, 'c') + " coffee ☕";
    long_.fullVersion = "🚲 " + std::string(150, 'x');
    long_.tinyVersion = std::string(140, 't') + " 🫖";
    long_.defaultMinutes = 240;
    long_.icon = "👩‍🌾";
    const Habit missed = store().createHabit(long_);
    const Habit fresh = addHabit("Evening tea", 15, "20:00");
    const Habit paused = addHabit("Read a page before sleeping, every single night", 15);
    // Fills 1 to 12 December: d = 1 adds no days and d = 12 adds eleven. Days 3, 6, 9 and 12 are
    // tiny, the other eight full, and nothing is logged for the 13th or 14th.
    for (int d = 1; d <= 12; ++d) {
        const std::string day = addDays("2026-12-01", d - 1);
        repos().habitLogs.set(kept.id, day, d % 3 == 0 ? "tiny" : "full");
    }
    repos().habitLogs.set(missed.id, "2026-12-12", "full");
    repos().habitLogs.set(fresh.id, "2026-12-02", "tiny");
    HabitPatch pause;
    pause.active = false;
    store().updateHabit(paused.id, pause);
    setNow(clockTimeOn("2026-12-14", "09:00"));
    // The logs above went straight into the repository, past the store, so it has to read them
    // again. This comes after the clock has moved, so the reload happens on the 14th.
    store().reloadHabitLogs();
    store().notifyListeners();
    openList();
    ASSERT_TRUE(waitFor("habitsList"));
    checkEveryLook("cards");

    store().logHabit(kept.id, "tiny");
    store().notifyListeners();
    // The list is not reopened here, so the open cards have to take in the new log themselves.
    checkEveryLook("one logged today");

    scrollTo("suggestedHabits");
    checkEveryLook("suggestions");
}

} // namespace
} // namespace qm::testing
