// What each settings control stores for what the user typed, pressed or
// dragged, and when it stores nothing so the stored value shows again.

#include "ui/settings_rules.h"

#include <Qt>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

using namespace qm;

namespace {

// Runs tables of typed texts, slider positions, stored flags and key presses through the settings
// rules and compares what each would store. For the text fields and the recorder an empty optional
// means that nothing is stored, which is different from storing 0 or an empty text. Minutes fields
// take two steps: a key is looked up for its range, and the text is then read against that range.
// The rows share no state, so they can be added or moved freely.
struct MinutesCase {
    const char* key;
    const char* typed;
    std::optional<double> stored; // nothing: the field shows the stored value again
};

// The whole text has to be a plain decimal number: "30min", "3,5" and "0x20" are refused, while
// "1e2" counts as 100. Rounding comes before the range check, which decides the edges: 4.5 becomes
// 5 and is stored, 180.5 becomes 181 and is refused. A number out of range is refused, not moved
// to the nearest end.
const MinutesCase minutesCases[] = {
    {"blockMinutesLow", "40", 40},
    {"blockMinutesLow", "45.6", 46},
    {"blockMinutesLow", "45.5", 46}, // halves go up
    {"blockMinutesLow", "45.49", 45},
    {"blockMinutesLow", " 30 ", 30}, // blanks around a number are no reason to refuse it
    {"blockMinutesLow", "+30", 30},
    {"blockMinutesLow", "200", std::nullopt}, // above the range
    {"blockMinutesLow", "4.4", std::nullopt}, // rounds to 4, below
    {"blockMinutesLow", "4.5", 5},            // rounds to the lowest end
    {"blockMinutesLow", "180.4", 180},
    {"blockMinutesLow", "180.5", std::nullopt},
    {"blockMinutesLow", "abc", std::nullopt},
    {"blockMinutesLow", "30min", std::nullopt},
    {"blockMinutesLow", "3,5", std::nullopt},
    {"blockMinutesLow", "inf", std::nullopt},
    {"blockMinutesLow", "nan", std::nullopt},
    {"blockMinutesLow", "1e2", 100},
    {"blockMinutesLow", "0x20", std::nullopt},
    {"blockMinutesLow", "--5", std::nullopt},
    {"wrapUpMinutes", "", 0}, // empty reads as 0: warnings off
    {"wrapUpMinutes", "   ", 0},
    {"wrapUpMinutes", "-0.4", 0},
    {"wrapUpMinutes", "-1", std::nullopt},
    {"wrapUpMinutes", "10", 10},
    {"wrapUpMinutes", "11", std::nullopt},
    {"extendMinutes", "", std::nullopt}, // 0 is below its range
    {"extendMinutes", "60", 60},
    {"blockCapMinutes", "9", std::nullopt},
    {"blockCapMinutes", "240", 240},
    {"starterMinutes", "15", 15},
    {"starterMinutes", "16", std::nullopt},
    {"quickTasksMinutes", "9.9", 10},
    {"sessionGapMinutes", "241", std::nullopt},
    {"lunchMinutes", "120", 120},
    {"lunchMinutes", "9", std::nullopt},
};

TEST(SettingsRules, MinutesFieldStoresARoundedNumberInRangeElseReverts) {
    for (const MinutesCase& c : minutesCases) {
        const std::optional<MinutesRange> range = minutesRangeOf(c.key);
        // Stops at a key without a range, because the next line reads the optional's value.
        ASSERT_TRUE(range) << c.key;
        EXPECT_EQ(readMinutesField(c.typed, *range), c.stored) << c.key << " \"" << c.typed << '"';
    }
}

TEST(SettingsRules, EveryMinutesFieldOfTheScreenHasItsRange) {
    struct Range {
        const char* key;
        double lo;
        double hi;
    };
    const Range expected[] = {
        {"blockMinutesLow", 5, 180}, {"blockMinutesMedium", 5, 180}, {"blockMinutesHigh", 5, 180},
        {"extendMinutes", 1, 60},    {"blockCapMinutes", 10, 240},   {"wrapUpMinutes", 0, 10},
        {"starterMinutes", 1, 15},   {"quickTasksMinutes", 10, 60},  {"sessionGapMinutes", 5, 240},
        {"lunchMinutes", 10, 120},
    };
    // The count is compared as well as the rows, so a minutes setting added to the rules without a
    // row here fails the test.
    ASSERT_EQ(minutesSettings().size(), std::size(expected));
    for (const Range& r : expected) {
        const std::optional<MinutesRange> range = minutesRangeOf(r.key);
        ASSERT_TRUE(range) << r.key;
        EXPECT_EQ(range->lo, r.lo) << r.key;
        EXPECT_EQ(range->hi, r.hi) << r.key;
    }
    // Keys the screen does not offer are not minutes fields.
    for (const char* key :
         {"minWorkMinutes", "breakMinutes", "sessionMinutes", "soundVolume", ""}) {
        // An unknown key gives no range instead of a default one, so a caller has to check before
        // using it.
        EXPECT_FALSE(minutesRangeOf(key)) << key;
    }
}

TEST(SettingsRules, TimeFieldStoresOnlyAWholeClockTime) {
    // The text must be exactly two digits, a colon and two digits, from 00:00 to 23:59. Nothing is
    // repaired: "8:30" gets no leading zero and "08:30 " is not trimmed, unlike the blanks around
    // a minutes value. Full-width digits are refused as well, so the stored text stays plain
    // ASCII.
    const struct {
        const char* typed;
        std::optional<std::string> stored;
    } cases[] = {
        {"08:30", "08:30"},      {"00:00", "00:00"},      {"23:59", "23:59"},
        {"", std::nullopt},      {"0", std::nullopt},     {"08", std::nullopt},
        {"08:", std::nullopt},   {"08:3", std::nullopt},  {"8:30", std::nullopt},
        {"24:00", std::nullopt}, {"12:60", std::nullopt}, {"08:30 ", std::nullopt},
        {"08-30", std::nullopt}, {"ab:cd", std::nullopt}, {"０８:３０", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readTimeField(c.typed), c.stored) << '"' << c.typed << '"';
    }
}

TEST(SettingsRules, ShortcutFieldStoresTheTrimmedTextWhenItChanged) {
    // The typed text is trimmed before it is compared with this one, so added blanks alone do not
    // count as a change.
    const std::string stored = "CommandOrControl+Shift+Space";
    const struct {
        const char* typed;
        std::optional<std::string> result;
    } cases[] = {
        {"CommandOrControl+Shift+Space", std::nullopt},
        {"  CommandOrControl+Shift+Space\t", std::nullopt}, // only blanks differ
        {" Alt+K ", "Alt+K"},
        {"\u00a0Ctrl+F9\u3000", "Ctrl+F9"}, // no-break and ideographic spaces trim too
        {"", ""},                           // an emptied field turns the shortcut off
        {"   ", ""},
        {"not a shortcut", "not a shortcut"}, // the desktop judges it, not the field
    };
    for (const auto& c : cases) {
        // "" and an empty optional must stay apart here: the first stores an empty shortcut, the
        // second leaves the stored one alone.
        EXPECT_EQ(readShortcutField(c.typed, stored), c.result) << '"' << c.typed << '"';
    }
}

TEST(SettingsRules, SlidersKeepToTheirStepsAndEnds) {
    // All rows use an upper end of 1 and steps of 0.05. 0.52 is 10.4 steps and goes down to 0.5;
    // 0.53 is 10.6 steps and goes up to 0.55. Values beyond an end stop at it, so 1.4 gives 1.0,
    // and 0.0 gives 0.05 where that is the lowest.
    const struct {
        double raw;
        double lo;
        double expected;
    } cases[] = {
        {0.5, 0, 0.5},      {0.52, 0, 0.5},    {0.53, 0, 0.55},  {0.15, 0, 0.15},
        {0.0, 0, 0.0},      {-0.3, 0, 0.0},    {1.4, 0, 1.0},    {0.0, 0.05, 0.05},
        {0.07, 0.05, 0.05}, {0.08, 0.05, 0.1}, {1.0, 0.05, 1.0},
    };
    for (const auto& c : cases) {
        // This comparison lets neighbouring doubles pass, so the exact value gets a check of its
        // own below.
        EXPECT_DOUBLE_EQ(sliderValue(c.raw, c.lo, 1, 0.05), c.expected) << c.raw;
    }
    // The stored number is the step itself, not a binary neighbour of it.
    EXPECT_EQ(sliderValue(0.15000000000000002, 0, 1, 0.05), 0.15);
    // NaN compares false with everything, so a plain range check could let it through. It has to
    // end up at the low end.
    EXPECT_EQ(sliderValue(std::numeric_limits<double>::quiet_NaN(), 0.05, 1, 0.05), 0.05);
    ASSERT_TRUE(sliderSettingOf("focusSoundVolume"));
    // The two volumes differ at the bottom: the focus sound stops at 0.05, while the other goes
    // down to 0.
    EXPECT_EQ(sliderSettingOf("focusSoundVolume")->lo, 0.05);
    EXPECT_EQ(sliderSettingOf("soundVolume")->lo, 0);
    // A minutes setting is not a slider, even though it has a range too.
    EXPECT_FALSE(sliderSettingOf("blockMinutesLow"));
}

TEST(SettingsRules, ChoicesAndSwitchesAcceptOnlyTheirOwnValues) {
    // Whole lists are compared, so the order of the choices counts as well as their names.
    EXPECT_EQ(choicesOf("theme"), (std::vector<std::string>{"system", "light", "dark"}));
    EXPECT_EQ(choicesOf("motion"), (std::vector<std::string>{"system", "reduced", "full"}));
    EXPECT_EQ(choicesOf("focusSoundKind"), (std::vector<std::string>{"pink", "white"}));
    // A setting without fixed choices gives an empty list, not an error.
    EXPECT_TRUE(choicesOf("locale").empty());
    for (const char* key :
         {"showTimerNumbers", "openMiniTimerOnStart", "closeToTaskbar", "lunchEnabled",
          "soundsEnabled", "focusSound", "mascotEnabled", "notificationsEnabled"}) {
        EXPECT_TRUE(isSwitchSetting(key)) << key;
    }
    // onboardingDone changes only through the tour; flags through their own map.
    for (const char* key : {"onboardingDone", "featureFlags", "theme", "blockMinutesLow"}) {
        // Settings of other kinds, such as a choice or a number of minutes, must not pass as
        // switches either.
        EXPECT_FALSE(isSwitchSetting(key)) << key;
    }
}

TEST(SettingsRules, AFlagChangesOnlyItsOwnEntryOfTheStoredMap) {
    // The result is the complete map to store, not just the changed entry. Entries under other
    // names survive untouched even when they are not true or false, like "no" and 3 here. A stored
    // value that is no object, such as an array or null, is replaced by a new map holding the one
    // flag.
    const struct {
        Json stored;
        const char* flag;
        bool enabled;
        Json expected;
    } cases[] = {
        {Json::object(), "awayDetection", false, {{"awayDetection", false}}},
        {{{"awayDetection", "no"}, {"old", 3}},
         "interestMeter",
         true,
         {{"awayDetection", "no"}, {"old", 3}, {"interestMeter", true}}},
        {{{"weeklyReview", true}}, "weeklyReview", false, {{"weeklyReview", false}}},
        {Json::array(), "awayDetection", true, {{"awayDetection", true}}},
        {nullptr, "awayDetection", true, {{"awayDetection", true}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(featureFlagsWith(c.stored, c.flag, c.enabled), c.expected) << c.stored.dump();
    }
}

TEST(SettingsRules, RecorderWritesPressesWithAModifierAsShortcutTexts) {
    // A press lists Control, Command, Alt and Shift, in that order, and then the key. The text
    // keeps the same order however many are held, so all four with 7 give
    // "CommandOrControl+Command+Alt+Shift+7". Some keys are written under another name than Qt's:
    // Return becomes "Enter". An empty optional means that the press is not recorded as a
    // shortcut.
    const struct {
        RecordedPress press;
        std::optional<std::string> text;
    } cases[] = {
        {{true, false, false, true, Qt::Key_Space}, "CommandOrControl+Shift+Space"},
        {{true, false, false, true, Qt::Key_P}, "CommandOrControl+Shift+P"},
        {{false, false, true, false, Qt::Key_K}, "Alt+K"},
        {{false, true, false, false, Qt::Key_F9}, "Command+F9"},
        {{true, true, true, true, Qt::Key_7}, "CommandOrControl+Command+Alt+Shift+7"},
        {{true, false, false, false, Qt::Key_Return}, "CommandOrControl+Enter"},
        {{true, false, false, false, Qt::Key_PageDown}, "CommandOrControl+PageDown"},
        {{true, false, false, false, Qt::Key_F12}, "CommandOrControl+F12"},
        // Editing the field: Control alone with select all, copy, paste, cut, undo, redo.
        {{true, false, false, false, Qt::Key_A}, std::nullopt},
        {{true, false, false, false, Qt::Key_V}, std::nullopt},
        {{true, false, false, false, Qt::Key_Z}, std::nullopt},
        {{true, false, false, true, Qt::Key_V}, "CommandOrControl+Shift+V"},
        {{true, false, true, false, Qt::Key_A}, "CommandOrControl+Alt+A"},
        {{false, true, false, false, Qt::Key_C}, "Command+C"},
        {{true, false, false, false, Qt::Key_B}, "CommandOrControl+B"},
        // Typing: no modifier, or Shift alone.
        {{false, false, false, false, Qt::Key_K}, std::nullopt},
        {{false, false, false, true, Qt::Key_K}, std::nullopt},
        // A modifier on its own, or a key without a name the desktop knows.
        {{true, false, false, false, Qt::Key_Control}, std::nullopt},
        {{true, false, false, true, Qt::Key_Shift}, std::nullopt},
        {{true, false, false, false, Qt::Key_Exclam}, std::nullopt},
    };
    for (const auto& c : cases) {
        // A failure prints the key as Qt's number, since the press has no text of its own.
        EXPECT_EQ(recordAccelerator(c.press), c.text) << c.press.key;
    }
}

} // namespace
