/*
 * Checks the settings record and its JSON form: the key table, the defaults, reading stored
 * values, merging a patch and resolving feature flags. normaliseSettings starts from the defaults
 * and mergeSettings from a given record, and both apply the same rules on types, ranges and clock
 * texts. Many tests turn the result back into JSON with settingsToJson, so that one table of cases
 * can check different fields by key. No database is involved.
 */
#include "model/settings.h"

#include <cmath>
#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(SettingsKeys, ListEveryFieldInTableOrder) {
    const auto& keys = settingsKeys();
    // A new setting changes this count and may shift the positions checked below.
    ASSERT_EQ(keys.size(), 37u);
    EXPECT_EQ(keys.front(), "blockMinutesLow");
    EXPECT_EQ(keys[13], "workStart");
    EXPECT_EQ(keys[35], "featureFlags");
    EXPECT_EQ(keys.back(), "locale");

    // Walks the JSON of the defaults and expects the same keys in the same order as the table.
    // This needs a Json type that keeps insertion order, since the table is not alphabetical.
    const Json j = settingsToJson(settingsDefaults());
    std::vector<std::string> jsonKeys;
    for (const auto& [key, value] : j.items()) {
        jsonKeys.push_back(key);
    }
    EXPECT_EQ(jsonKeys, keys);
}

TEST(SettingsToJson, WritesWholeNumbersAsIntegersAndKeepsFractions) {
    const Json j = settingsToJson(settingsDefaults());
    // Minute fields can hold fractions, as 12.5 below shows, so a whole value must be turned into
    // an integer or it would dump as 25.0.
    EXPECT_EQ(j["blockMinutesLow"].dump(), "25");
    EXPECT_EQ(j["soundVolume"].dump(), "0.5");
    EXPECT_EQ(j["workEnd"].dump(), "\"17:30\"");
    EXPECT_EQ(j["lunchEnabled"].dump(), "true");
    EXPECT_EQ(j["featureFlags"].dump(), "{}");

    Settings s;
    s.extendMinutes = 12.5;
    // Negative zero equals zero but would dump as -0.0 if written as a floating-point number, so
    // it has to come out as the integer 0.
    s.blockCapMinutes = -0.0;
    EXPECT_EQ(settingsToJson(s)["extendMinutes"].dump(), "12.5");
    EXPECT_EQ(settingsToJson(s)["blockCapMinutes"].dump(), "0");
}

TEST(NormaliseSettings, EmptyStoreGivesTheDefaultsAndDefaultFlags) {
    const Settings s = normaliseSettings(Json::object());
    EXPECT_EQ(s, settingsDefaults());
    EXPECT_TRUE(s.featureFlags.is_object());
    EXPECT_TRUE(s.featureFlags.empty());
    // The defaults of the flags are not copied into the record. Its map stays empty, and
    // resolveFeatureFlags fills in the known flags when asked.
    EXPECT_EQ(resolveFeatureFlags(s.featureFlags),
              Json::parse(R"({"awayDetection":true,"parkingReviewAtTransitions":true,)"
                          R"("interestMeter":false,"weeklyReview":false})"));
    EXPECT_EQ(resolveFeatureFlags(s.featureFlags).begin().key(), "awayDetection");
}

TEST(NormaliseSettings, TakesAValueOnlyWhenItsJsonTypeMatchesTheDefault) {
    struct Case {
        const char* key;
        Json stored;
        Json expected;
    };
    // Nothing is converted between types: the text "30" gives the default 25, and 0 is not taken
    // as false. Null counts as a wrong type as well. For theme only the type is checked, so the
    // unknown "neon" passes, and a clock text may have a one-digit hour.
    const std::vector<Case> cases = {
        {"blockMinutesLow", "30", 25},
        {"blockMinutesLow", 30, 30},
        {"blockMinutesLow", 27.5, 27.5},
        {"blockMinutesLow", nullptr, 25},
        {"blockMinutesLow", true, 25},
        {"soundVolume", 0.75, 0.75},
        {"theme", "neon", "neon"},
        {"theme", 3, "system"},
        {"lunchEnabled", false, false},
        {"lunchEnabled", 0, true},
        {"lunchEnabled", "false", true},
        {"workStart", "9:05", "9:05"},
        {"locale", Json::array({"de"}), "en"},
        {"onboardingDone", true, true},
    };
    for (const Case& c : cases) {
        const Json stored = {{c.key, c.stored}};
        // Json compares numbers by value, so it does not matter here whether a number is held as
        // an integer or as a floating-point value.
        EXPECT_EQ(settingsToJson(normaliseSettings(stored))[c.key], c.expected)
            << c.key << " stored as " << c.stored.dump();
    }
}

TEST(NormaliseSettings, BadClockTextsAndNumbersOutOfRangeNeverReachTheRecord) {
    struct Case {
        const char* key;
        Json stored;
        Json expected;
    };
    // Clock texts are neither trimmed nor repaired: "17:30 " fails for its trailing space, "9:5"
    // for its one-digit minutes, and "24:00" because it lies past the last hour. Very large inputs
    // such as 1e300 and the largest 64-bit integer must be clamped without overflowing on the way.
    // focusProjectsPerDay is a whole number, so 2.4 becomes 2, while starterMinutes at 0.5 rises
    // to its minimum of 1.
    const std::vector<Case> cases = {
        // Clock texts that do not parse fall back, as a value of the wrong type does.
        {"workEnd", "5pm", "17:30"},
        {"workEnd", "25:99", "17:30"},
        {"workEnd", "24:00", "17:30"},
        {"workEnd", "9:5", "17:30"},
        {"workEnd", "", "17:30"},
        {"workEnd", "17:30 ", "17:30"},
        {"workStart", "07:45", "07:45"},
        {"lunchStart", "noon", "12:30"},
        {"lunchStart", "12:60", "12:30"},
        // Numbers are pulled to the nearest end of their range.
        {"blockMinutesLow", 0, 5},
        {"blockMinutesMedium", -40, 5},
        {"blockMinutesHigh", 1e300, 180},
        {"extendMinutes", 9223372036854775807LL, 60},
        {"blockCapMinutes", 1, 10},
        {"wrapUpMinutes", -1, 0},
        {"wrapUpMinutes", 11, 10},
        {"starterMinutes", 0.5, 1},
        {"minWorkMinutes", 0, 1},
        {"breakMinutes", 100000, 60},
        {"sessionMinutes", -1e18, 10},
        {"sessionGapMinutes", 1, 5},
        {"quickTasksMinutes", 500, 60},
        {"taskNudgeDays", -3, 1},
        {"lunchMinutes", 0, 10},
        {"focusProjectsPerDay", 9, 3},
        {"focusProjectsPerDay", 2.4, 2},
        {"focusProjectsPerDay", 0, 1},
        {"soundVolume", 7, 1},
        {"soundVolume", -0.5, 0},
        {"focusSoundVolume", 0, 0.05},
        {"awayThresholdMinutes", -10, 1},
        {"awayThresholdMinutes", 1e12, 1440},
        // Values inside their range stay as stored.
        {"blockMinutesLow", 180, 180},
        {"wrapUpMinutes", 0, 0},
    };
    for (const Case& c : cases) {
        const Json stored = {{c.key, c.stored}};
        EXPECT_EQ(settingsToJson(normaliseSettings(stored))[c.key], c.expected)
            << c.key << " stored as " << c.stored.dump();
        // A change made in memory keeps to the same rules, so a reload reads the same.
        EXPECT_EQ(settingsToJson(mergeSettings(Settings{}, stored))[c.key], c.expected)
            << c.key << " merged as " << c.stored.dump();
    }
}

TEST(NormaliseSettings, NumbersThatAreNotFiniteFallBackToTheDefault) {
    // Stored JSON cannot hold them, but a record built in memory can.
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        // An infinity is not pulled to the end of the range as a large finite number is: the cap
        // becomes its default 90. NaN needs a check of its own, because every ordered comparison
        // with it is false and a plain clamp could let it through.
        Settings s;
        s.blockCapMinutes = bad;
        s.soundVolume = bad;
        // The patch is empty, so the corrected values show that a merge also checks the fields it
        // takes from the base record.
        const Settings merged = mergeSettings(s, Json::object());
        EXPECT_EQ(merged.blockCapMinutes, 90);
        EXPECT_EQ(merged.soundVolume, 0.5);
    }
}

TEST(NormaliseSettings, FeatureFlagsOnlyFromAnObjectAndCopiedAsStored) {
    // An array, null, a string and a number each leave the map empty. Naming a flag in a plain
    // string does not switch it on.
    for (const Json& bad : {Json::array({true}), Json(nullptr), Json("awayDetection"), Json(1)}) {
        const Settings s = normaliseSettings({{"featureFlags", bad}});
        EXPECT_TRUE(s.featureFlags.is_object()) << bad.dump();
        EXPECT_TRUE(s.featureFlags.empty()) << bad.dump();
    }

    // Entries inside the map are copied unchecked, even a text where a boolean belongs or an
    // unknown name. The check comes at lookup: "no" is not a boolean, so awayDetection keeps its
    // default, true.
    const Json stored = {{"featureFlags", {{"awayDetection", "no"}, {"somethingNew", 1}}}};
    const Settings s = normaliseSettings(stored);
    EXPECT_EQ(s.featureFlags, stored["featureFlags"]);
    EXPECT_TRUE(isFeatureEnabled("awayDetection", s.featureFlags));
}

TEST(NormaliseSettings, IgnoresUnknownKeysAndNonObjectInput) {
    const Settings s = normaliseSettings({{"colourBlind", true}, {"theme", "dark"}});
    EXPECT_FALSE(settingsToJson(s).contains("colourBlind"));
    EXPECT_EQ(s.theme, "dark");

    // Input that is not an object at all acts like an empty store and raises no error.
    EXPECT_EQ(normaliseSettings(Json(nullptr)), settingsDefaults());
    EXPECT_EQ(normaliseSettings(Json::array({1, 2})), settingsDefaults());
}

TEST(NormaliseSettings, RoundTripsEveryFieldThroughJson) {
    // The values differ from the defaults, so a field that is lost on the way shows up, and they
    // lie within their ranges, so clamping leaves them alone.
    Settings s;
    s.blockMinutesLow = 20;
    s.soundVolume = 0.35;
    s.workEnd = "18:15";
    s.lunchEnabled = false;
    s.theme = "dark";
    s.onboardingDone = true;
    s.featureFlags = {{"interestMeter", true}, {"awayDetection", false}};
    s.locale = "de";

    // Through text too, as the settings rows store it.
    const Json stored = Json::parse(settingsToJson(s).dump());
    // Compares whole records, so a field missing from either direction of the conversion fails
    // here if its value was changed above.
    EXPECT_EQ(normaliseSettings(stored), s);
    EXPECT_EQ(normaliseSettings(settingsToJson(settingsDefaults())), settingsDefaults());
}

TEST(MergeSettings, ReplacesWellTypedKeysAndLeavesTheRestAlone) {
    Settings base;
    base.featureFlags = {{"awayDetection", false}, {"interestMeter", true}};

    // Three entries take effect: theme, blockMinutesHigh and featureFlags. The text for
    // soundVolume, the null for mascotEnabled and the unknown colourBlind are skipped one by one,
    // without rejecting the rest of the patch.
    const Json patch = {{"theme", "dark"},       {"blockMinutesHigh", 60},
                        {"soundVolume", "loud"}, {"mascotEnabled", nullptr},
                        {"colourBlind", true},   {"featureFlags", {{"awayDetection", true}}}};
    const Settings merged = mergeSettings(base, patch);

    Settings expected = base;
    expected.theme = "dark";
    expected.blockMinutesHigh = 60;
    // A flag change carries the whole map, so the map is replaced, not merged.
    expected.featureFlags = {{"awayDetection", true}};
    EXPECT_EQ(merged, expected);

    // The base has flags of its own, so this shows that a badly typed patch entry keeps the base
    // value and does not reset it to the default.
    EXPECT_EQ(mergeSettings(base, {{"featureFlags", Json::array()}}), base);
    EXPECT_EQ(mergeSettings(base, Json::object()), base);
    EXPECT_EQ(mergeSettings(base, Json(nullptr)), base);
}

TEST(BlockMinutesFor, PicksTheLengthForEachEnergy) {
    Settings s;
    s.blockMinutesLow = 20;
    s.blockMinutesMedium = 35;
    s.blockMinutesHigh = 55;
    EXPECT_EQ(blockMinutesFor("low", s), 20);
    EXPECT_EQ(blockMinutesFor("medium", s), 35);
    EXPECT_EQ(blockMinutesFor("high", s), 55);
    // An unknown energy gets the medium length, 35 here.
    EXPECT_EQ(blockMinutesFor("sleepy", s), 35);
}

TEST(FeatureFlags, StoredBooleansWinAndEverythingElseFallsBackToTheDefault) {
    // Covers a stored false and true, a null, a number where a boolean belongs, and a name that
    // has no default.
    const Json flags = {{"awayDetection", false},
                        {"parkingReviewAtTransitions", nullptr},
                        {"interestMeter", true},
                        {"weeklyReview", 1},
                        {"experimental", true}};
    EXPECT_FALSE(isFeatureEnabled("awayDetection", flags));
    EXPECT_TRUE(isFeatureEnabled("parkingReviewAtTransitions", flags));
    EXPECT_TRUE(isFeatureEnabled("interestMeter", flags));
    EXPECT_FALSE(isFeatureEnabled("weeklyReview", flags));
    // A stored boolean counts even for an unknown flag. Without an entry, an unknown flag is off.
    EXPECT_TRUE(isFeatureEnabled("experimental", flags));
    EXPECT_FALSE(isFeatureEnabled("unheardOf", flags));
    // Flags that are not an object are treated as having no entries, so the default, true,
    // applies.
    EXPECT_TRUE(isFeatureEnabled("awayDetection", Json(nullptr)));

    // The result holds only the known flags in their fixed order, so experimental is missing here
    // although isFeatureEnabled honours it. weeklyReview stays false because the stored 1 is not a
    // boolean.
    const Json resolved = resolveFeatureFlags(flags);
    EXPECT_EQ(resolved.dump(), R"({"awayDetection":false,"parkingReviewAtTransitions":true,)"
                               R"("interestMeter":true,"weeklyReview":false})");
}

} // namespace
} // namespace qm
