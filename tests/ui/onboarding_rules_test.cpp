// What the welcome tour's answers become: which names make projects and how each looks,
// and which habits the chosen library keys give.

#include "planning/habit_library.h"
#include "ui/day_values.h"
#include "ui/onboarding_bridge.h"
#include "ui/palette.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qm {
namespace {

TEST(TourProjects, BlankNamesAreDroppedAndTheRestWalkThePaletteFromTheExistingCount) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::size_t existing;
        std::vector<std::string> made;
        std::size_t firstLook; // the palette place of the first one made
    };
    const Case cases[] = {
        {"a new user", {"Novel", "Shed"}, 0, {"Novel", "Shed"}, 0},
        {"trimmed, blanks of any kind skipped",
         {"  Novel ", "", " \t", "\u3000", "\u00A0Shed\u2003"},
         0,
         {"Novel", "Shed"},
         0},
        {"after seven projects the colours wrap before the emoji", {"A", "B"}, 7, {"A", "B"}, 7},
        {"only blanks", {"", "  "}, 3, {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto made = tourProjects(c.names, c.existing);
        ASSERT_EQ(made.size(), c.made.size());
        for (std::size_t k = 0; k < made.size(); ++k) {
            const std::size_t at = c.firstLook + k;
            EXPECT_EQ(made[k].name, c.made[k]);
            EXPECT_EQ(made[k].colour, projectPalette[at % projectPalette.size()]);
            EXPECT_EQ(made[k].icon, projectEmoji[at % projectEmoji.size()]);
        }
    }
    // The eighth project takes the first colour again but the ninth emoji.
    const auto wrapped = tourProjects({"A", "B"}, 7);
    EXPECT_EQ(wrapped[1].colour, projectPalette[0]);
    EXPECT_EQ(wrapped[1].icon, projectEmoji[8]);
}

TEST(TourHabits, ChosenKeysGiveLibraryHabitsInTheOrderChosen) {
    const auto habits = tourHabits({"breathe", "nowhere", "spiritual", "walk"}, lookupText);
    ASSERT_EQ(habits.size(), 3U) << "an unknown key makes nothing";
    EXPECT_EQ(habits[0].name, "Breathe");
    EXPECT_EQ(habits[1].type, "fixed");
    EXPECT_EQ(habits[1].fixedTime, "20:00");
    EXPECT_EQ(habits[2].name, "Walk");
    EXPECT_EQ(habits[2].tinyVersion, "step outside for two minutes");
    EXPECT_TRUE(tourHabits({}, lookupText).empty());
}

} // namespace
} // namespace qm
