// The habit editor in its states, light and dark, wide and narrow: nothing cut, nothing
// overlapping, every keyboard stop named, even with very long texts and field messages.

#include "day_fixture.h"
#include "layout_checks.h"

#include <gmock/gmock.h>

using namespace qm;
using ::testing::IsEmpty;

namespace qm::testing {
namespace {

// Brings the habit editor into one state after another and measures each in all four looks. A test
// opens the page, waits for an item that shows the state has been reached, then calls
// checkEveryLook. The page stays open while theme and size change, so typed texts and field
// messages have to fit in every look without being entered again.
class HabitEditorLayout : public DayFixture {
protected:
    // Leaves the window in the last look of the table, dark and 380 wide, so whatever a test does
    // next happens in the narrow window.
    void checkEveryLook(const char* state) {
        for (const Look& look : looks) {
            showLook(store(), ui->window(), look);
            EXPECT_THAT(layoutFaults(ui->window()), IsEmpty()) << state << " " << lookName(look);
        }
    }

    // Writes the property directly instead of typing. A missing field is recorded as a failure but
    // ends only this helper, not the test that called it.
    void set(const char* field, const QString& text) {
        QQuickItem* target = waitFor(field);
        ASSERT_TRUE(target) << field;
        target->setProperty("text", text);
    }
};

TEST_F(HabitEditorLayout, NewWithTheLibraryAndWithTheFormShown) {
    store().updateSettings({{"motion", "reduced"}});
    go(QStringLiteral("/habits/new"));
    ASSERT_TRUE(waitFor("habitLibrary"));
    checkEveryLook("library only");

    clickOn("library-spiritual");
    ASSERT_TRUE(waitFor("habitTime"));
    checkEveryLook("from the library, pinned");

    set("habitAnchor", QStringLiteral("🌅 ") + QString(160, QLatin1Char('a')));
    set("habitAction", QString(200, QLatin1Char('b')) + QStringLiteral(" 👩‍🌾✨"));
    set("habitTiny", QString(180, QLatin1Char('c')));
    set("habitName", QString(150, QLatin1Char('N')));
    set("habitIcon", QStringLiteral("🕯️"));
    set("habitTime", QStringLiteral("25:99"));
    set("habitMinutes", QStringLiteral("999"));
    // The long texts above stretch the form in a window still 380 wide, so the button is brought
    // into view before the click.
    scrollTo("habitSave");
    clickOn("habitSave");
    ASSERT_TRUE(waitFor("habitTimeError"));
    // Both refused values, 25:99 and 999, have to show their messages at the same time, which is
    // the tallest form of the page.
    ASSERT_TRUE(waitFor("habitMinutesError"));
    checkEveryLook("long texts and both field messages");
}

TEST_F(HabitEditorLayout, EditingAPausedPinnedHabit) {
    store().updateSettings({{"motion", "reduced"}});
    const Habit tea =
        addHabit("Afternoon tea with a rather long name that keeps going", 15, "16:30");
    HabitPatch patch;
    patch.active = false;
    patch.anchor = "the school run";
    patch.fullVersion = "brew a pot of tea and drink it slowly by the window";
    store().updateHabit(tea.id, patch);
    store().notifyListeners();
    go(QString::fromStdString("/habits/" + tea.id));
    ASSERT_TRUE(waitFor("habitPause"));
    // The same button serves both directions; its text shows that the paused state reached the
    // page before the layout is measured.
    EXPECT_EQ(textOf("habitPause"), "Resume habit");
    checkEveryLook("paused, pinned");
}

} // namespace
} // namespace qm::testing
