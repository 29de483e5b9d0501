// Screenshots of the Habits list for people to look at: empty, and cards in every nudge
// state with the month's dots, a logged one, a paused one and a long name, in both themes,
// wide and narrow.

#include "model/time.h"
#include "screenshots/screenshot_looks.h"

using namespace qm;
using qm::testing::ScreenshotFixture;

namespace {

class HabitsScreenshots : public ScreenshotFixture {};

TEST_F(HabitsScreenshots, States) {
    store().updateSettings({{"motion", "reduced"}});
    shoot(QStringLiteral("habits-empty"), QStringLiteral("/habits"));

    setNow(clockTimeOn("2026-12-01", "09:00"));
    NewHabit walk;
    walk.name = "Walk";
    walk.anchor = "a work block";
    walk.fullVersion = "go for a 10-minute walk";
    walk.tinyVersion = "step outside for two minutes";
    walk.defaultMinutes = 10;
    walk.icon = "🚶";
    const Habit kept = store().createHabit(walk);
    NewHabit garden;
    garden.name = "🌱 Water the garden with a very long name that keeps going 👩‍🌾✨";
    garden.anchor = "my morning coffee";
    garden.fullVersion = "water every pot on the balcony";
    garden.tinyVersion = "water one pot";
    garden.defaultMinutes = 5;
    garden.icon = "🪴";
    const Habit missed = store().createHabit(garden);
    const Habit fresh = addHabit("Evening tea", 15, "20:00");
    const Habit paused = addHabit("Read", 15);
    for (int d = 1; d <= 13; ++d) {
        repos().habitLogs.set(kept.id, addDays("2026-12-01", d - 1), d % 4 == 0 ? "tiny" : "full");
    }
    repos().habitLogs.set(missed.id, "2026-12-12", "full");
    repos().habitLogs.set(missed.id, "2026-12-13", "skipped");
    repos().habitLogs.set(fresh.id, "2026-12-02", "tiny");
    HabitPatch pause;
    pause.active = false;
    store().updateHabit(paused.id, pause);
    setNow(clockTimeOn("2026-12-14", "09:00"));
    store().logHabit(kept.id, "tiny");
    store().reloadHabitLogs();
    store().notifyListeners();
    shoot(QStringLiteral("habits-cards"), QStringLiteral("/habits"));
    shoot(QStringLiteral("habits-suggestions"), QStringLiteral("/habits"),
          [this] { scrollTo("suggestedHabits"); });
}

} // namespace
