/*
 * Checks the habit rules: the status shown for a day, the figures for a month, the sentence that
 * describes a habit, and the templates a user can still add. Status and month figures come from
 * logs keyed by local date together with the creation instant, so those tests run with the Berlin
 * zone set. Texts go through a lookup passed in by the caller, which here reads a small English
 * catalogue. Templates join both sides: the library gives the fixed values, the lookup gives the
 * words, and the result is an ordinary habit.
 */
#include "planning/habit_library.h"
#include "planning/habits.h"
#include "scoped_time_zone.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm {
namespace {

// English texts of the catalogue entries these rules read.
const std::map<std::string, std::string> catalogue = {
    {"library.meditation.name", "Meditate"},
    {"library.walk.name", "Walk"},
    {"library.walk.anchor", "a work block"},
    {"library.walk.full", "go for a 10-minute walk"},
    {"library.walk.tiny", "step outside for two minutes"},
    {"library.stretch.name", "Stretch"},
    {"library.workout.name", "Workout"},
    {"library.nothing.name", "Do nothing"},
    {"library.breathe.name", "Breathe"},
    {"library.eyes.name", "Rest my eyes"},
    {"library.outside.name", "Fresh air"},
    {"library.tidy.name", "Tidy up"},
    {"library.hydration.name", "Water"},
    {"library.reading.name", "Read"},
    {"library.journaling.name", "Journal"},
    {"library.spiritual.name", "Spiritual study"},
    {"library.spiritual.anchor", "dinner"},
    {"library.spiritual.full", "spend 15 minutes in spiritual study"},
    {"library.spiritual.tiny", "read one passage"},
    {"habits.sentence", "After {{anchor}}, I will {{action}}."},
};

// The text is taken by value, so filling a catalogue entry leaves the catalogue as it was. Each
// search starts again from the front until no slot is found, so a value must not contain its own
// slot.
std::string fill(std::string text, const std::vector<std::pair<std::string, std::string>>& ps) {
    for (const auto& [name, value] : ps) {
        const std::string slot = "{{" + name + "}}";
        for (auto at = text.find(slot); at != std::string::npos; at = text.find(slot)) {
            text.replace(at, slot.size(), value);
        }
    }
    return text;
}

// An unknown key comes back in brackets and does not throw, so a missing entry shows up by name in
// a failed comparison.
const MessageLookup lookup = [](const std::string& key, const auto& params) {
    const auto it = catalogue.find(key);
    return it == catalogue.end() ? "[" + key + "]" : fill(it->second, params);
};

// The default id is the same "h" that log uses, so logs belong to this habit unless a test names
// another.
Habit habitCreated(Instant createdAt, std::string id = "h") {
    Habit h;
    h.id = std::move(id);
    h.name = "Walk";
    h.createdAt = createdAt;
    h.updatedAt = createdAt;
    return h;
}

HabitLog log(std::string date, std::string result, std::string habitId = "h") {
    HabitLog l;
    l.habitId = std::move(habitId);
    l.date = std::move(date);
    l.result = std::move(result);
    return l;
}

// Any deletion time marks the log as deleted; the value 1 has no further meaning.
HabitLog deletedLog(std::string date, std::string result) {
    HabitLog l = log(std::move(date), std::move(result));
    l.deletedAt = 1;
    return l;
}

struct StatusCase {
    const char* name;
    // Day and clock are local and are joined into one instant inside the loop, while the fixture's
    // zone is set.
    const char* createdDay;
    const char* createdClock;
    std::vector<HabitLog> logs;
    const char* expected;
};

using HabitStatusTest = BerlinTime;

// 2025-03-31: yesterday is the spring-forward day, the day before is 2025-03-29.
TEST_F(HabitStatusTest, FollowsTheLogOfTheLastThreeDays) {
    const std::string day = "2025-03-31";
    // The checks have an order. A kept log today wins even on the day of creation, then comes
    // "new", then a kept log yesterday. "missedOnce" needs a kept log two days back or creation
    // yesterday, and the rest is "freshStart". A skip today does not spoil yesterday's success,
    // and when one date has two logs the one later in the list counts.
    const StatusCase cases[] = {
        {"created today", "2025-03-31", "08:00", {}, "new"},
        {"created today, tiny today", "2025-03-31", "08:00", {log(day, "tiny")}, "kept"},
        {"full today", "2025-01-01", "09:00", {log(day, "full")}, "kept"},
        {"skipped today, kept yesterday",
         "2025-01-01",
         "09:00",
         {log(day, "skipped"), log("2025-03-30", "full")},
         "onTrack"},
        {"full yesterday", "2025-01-01", "09:00", {log("2025-03-30", "full")}, "onTrack"},
        {"tiny yesterday", "2025-01-01", "09:00", {log("2025-03-30", "tiny")}, "onTrack"},
        {"skipped yesterday, full before",
         "2025-01-01",
         "09:00",
         {log("2025-03-30", "skipped"), log("2025-03-29", "full")},
         "missedOnce"},
        {"nothing for two days", "2025-01-01", "09:00", {}, "freshStart"},
        {"created yesterday, late on the short day", "2025-03-30", "23:30", {}, "missedOnce"},
        {"created yesterday at midnight", "2025-03-30", "00:00", {}, "missedOnce"},
        {"created two days ago", "2025-03-29", "23:59", {}, "freshStart"},
        {"deleted logs do not count",
         "2025-01-01",
         "09:00",
         {deletedLog(day, "full"), deletedLog("2025-03-30", "full")},
         "freshStart"},
        {"a later log replaces an earlier one",
         "2025-01-01",
         "09:00",
         {log("2025-03-30", "full"), log("2025-03-30", "skipped")},
         "freshStart"},
        {"other habits' logs do not count",
         "2025-01-01",
         "09:00",
         {log(day, "full", "other"), log("2025-03-30", "full", "other")},
         "freshStart"},
    };
    for (const auto& c : cases) {
        // Age is counted in calendar days, not hours. Creation at 23:59 on March 29 is only 23
        // hours and a minute before March 31 begins, because the day between is short, yet it
        // counts as two days ago.
        const Habit h = habitCreated(clockTimeOn(c.createdDay, c.createdClock));
        EXPECT_EQ(habitStatusName(habitStatus(h, c.logs, day)), c.expected) << c.name;
    }
}

TEST_F(HabitStatusTest, CreationDayIsTheLocalDayAcrossTheAutumnChange) {
    // 00:30 on 2025-10-26 is still summer time; the habit was created "yesterday".
    const Habit h = habitCreated(clockTimeOn("2025-10-26", "00:30"));
    EXPECT_EQ(habitStatus(h, {}, "2025-10-26"), HabitStatus::newHabit);
    EXPECT_EQ(habitStatus(h, {}, "2025-10-27"), HabitStatus::missedOnce);
    EXPECT_EQ(habitStatus(h, {}, "2025-10-28"), HabitStatus::freshStart);
    EXPECT_EQ(habitStatus(h, {log("2025-10-26", "tiny")}, "2025-10-27"), HabitStatus::onTrack);
}

TEST(HabitStatusNames, MatchTheCatalogueNames) {
    EXPECT_EQ(habitStatusName(HabitStatus::kept), "kept");
    // The enumerator differs from the text because "new" is a reserved word in C++.
    EXPECT_EQ(habitStatusName(HabitStatus::newHabit), "new");
    EXPECT_EQ(habitStatusName(HabitStatus::onTrack), "onTrack");
    EXPECT_EQ(habitStatusName(HabitStatus::missedOnce), "missedOnce");
    EXPECT_EQ(habitStatusName(HabitStatus::freshStart), "freshStart");
}

TEST(HabitResults, KeptResultsAndEventTypes) {
    EXPECT_TRUE(isKept("full"));
    EXPECT_TRUE(isKept("tiny"));
    EXPECT_FALSE(isKept("skipped"));
    EXPECT_FALSE(isKept(""));
    EXPECT_EQ(habitEventType("full"), "habit_done_full");
    EXPECT_EQ(habitEventType("tiny"), "habit_done_tiny");
    EXPECT_EQ(habitEventType("skipped"), "habit_skipped");
    // Whatever is neither "full" nor "tiny" is reported as skipped, so an unexpected result still
    // gets a valid event type.
    EXPECT_EQ(habitEventType("anything"), "habit_skipped");

    // The deleted log and the other habit's log are dropped first. Of the two left for March 1 the
    // one later in the list wins, which leaves a single entry, "tiny".
    const auto results =
        habitResultsByDate({log("2025-03-01", "full"), deletedLog("2025-03-02", "tiny"),
                            log("2025-03-01", "tiny"), log("2025-03-03", "full", "other")},
                           "h");
    EXPECT_EQ(results, (std::map<std::string, std::string>{{"2025-03-01", "tiny"}}));
}

using HabitMonthStatsTest = BerlinTime;

TEST_F(HabitMonthStatsTest, CountsKeptDaysOfTheMonthSinceCreation) {
    const std::vector<HabitLog> logs = {
        log("2025-03-04", "tiny"),          log("2025-03-06", "full"),
        log("2025-03-07", "skipped"),       log("2025-02-28", "full"),
        log("2025-04-01", "full"),          deletedLog("2025-03-08", "full"),
        log("2025-03-09", "tiny", "other"),
    };
    const Habit recent = habitCreated(clockTimeOn("2025-03-04", "21:00"));
    // March 4 and 6 were kept, which makes 2. The days run from the creation day up to and
    // including March 10, so 10 - 4 + 1 = 7, although the habit was only created at 21:00. The
    // last two figures split the kept days into tiny and full.
    EXPECT_EQ(habitMonthStats(recent, logs, "2025-03-10"),
              (HabitMonthStats{"2025-03", 2, 7, 1, 1}));

    const Habit old = habitCreated(clockTimeOn("2024-12-01", "09:00"));
    // A habit older than the month is counted from the 1st, so the figure is simply the day of the
    // month.
    EXPECT_EQ(habitMonthStats(old, logs, "2025-03-10").daysSoFar, 10);
    EXPECT_EQ(habitMonthStats(old, logs, "2025-03-31").daysSoFar, 31);
    // The month comes from the day passed in, so only the log of February 28 is counted here, as
    // one full day.
    EXPECT_EQ(habitMonthStats(old, logs, "2025-02-28"), (HabitMonthStats{"2025-02", 1, 28, 0, 1}));
}

// The count includes both ends and is raised to 1 when it would be lower: created on the 15th and
// read on the 10th it would be -4. Calendar days matter here too, since 00:30 on March 30 is just
// 22.5 hours before March 31 begins but still gives 2.
TEST_F(HabitMonthStatsTest, DaysSoFarIsAtLeastOne) {
    // Created on the day itself, and created "after" the day (a clock set back).
    EXPECT_EQ(habitMonthStats(habitCreated(clockTimeOn("2025-03-30", "03:30")), {}, "2025-03-30")
                  .daysSoFar,
              1);
    EXPECT_EQ(habitMonthStats(habitCreated(clockTimeOn("2025-03-15", "09:00")), {}, "2025-03-10")
                  .daysSoFar,
              1);
    // Created in the first minutes of the spring-forward day, read the next day.
    EXPECT_EQ(habitMonthStats(habitCreated(clockTimeOn("2025-03-30", "00:30")), {}, "2025-03-31")
                  .daysSoFar,
              2);
}

TEST(HabitSentence, AnchorAndActionOrTheActionAlone) {
    const Habit walk = habitFromTemplate(habitLibrary[1], lookup);
    EXPECT_EQ(habitSentence(walk, lookup), "After a work block, I will go for a 10-minute walk.");

    // Starts from the walk so that one field can be changed at a time; later steps build on the
    // earlier ones.
    Habit h = walk;
    h.anchor = "   ";
    // An anchor of only spaces counts as none. The action then stands alone with its first letter
    // raised and no full stop, while inside the full sentence it keeps its small letter.
    EXPECT_EQ(habitSentence(h, lookup), "Go for a 10-minute walk");

    h.anchor = "  lunch ";
    h.fullVersion = "  call mum ";
    EXPECT_EQ(habitSentence(h, lookup), "After lunch, I will call mum.");

    h.anchor = "";
    // A blank full version falls back to the name, which is raised in the same way.
    h.fullVersion = " ";
    h.name = "stretch";
    EXPECT_EQ(habitSentence(h, lookup), "Stretch");
}

TEST(HabitSentence, TrimsAndRaisesBeyondAscii) {
    struct Case {
        const char* anchor;
        const char* fullVersion;
        const char* sentence;
    };
    // These letters take two bytes each in UTF-8, so raising the first byte alone would not work.
    // The no-break space and the ideographic space must be trimmed like ordinary ones, and an
    // anchor made of just those counts as empty. The letter ß stays as it is and does not become
    // "SS".
    const Case cases[] = {
        {"", "écrire une page", "Écrire une page"},
        {"\u00A0\u3000", "\u3000écrire une page\u00A0", "Écrire une page"},
        {"\u00A0le déjeuner\u3000", "écrire une page",
         "After le déjeuner, I will écrire une page."},
        {"", "ölçmek", "Ölçmek"},
        {"", "ßpaziergang", "ßpaziergang"},
        {"", "ирисы", "Ирисы"},
    };
    for (const Case& c : cases) {
        Habit h;
        // The name differs from every action, so it would show in the result if a full version
        // were wrongly taken as blank.
        h.name = "Write";
        h.anchor = c.anchor;
        h.fullVersion = c.fullVersion;
        EXPECT_EQ(habitSentence(h, lookup), c.sentence) << c.fullVersion;
    }
}

TEST(HabitLibrary, HoldsTheStarterHabitsInOrder) {
    std::vector<std::string> keys;
    for (const HabitTemplate& t : habitLibrary) {
        keys.emplace_back(t.key);
    }
    // The order is part of the contract here, because other tests pick templates by position, such
    // as 1 for the walk and 12 for spiritual study.
    EXPECT_EQ(keys, (std::vector<std::string>{"meditation", "walk", "stretch", "workout", "nothing",
                                              "breathe", "eyes", "outside", "tidy", "hydration",
                                              "reading", "journaling", "spiritual"}));
    // The second code point is an invisible variation selector. Comparing bytes reveals its loss,
    // which would be hard to spot in an editor.
    EXPECT_EQ(habitLibrary[0].icon, "\xF0\x9F\x8C\xAC\xEF\xB8\x8F"); // U+1F32C U+FE0F
    EXPECT_EQ(habitLibrary[11].icon, "\xE2\x9C\x8D\xEF\xB8\x8F");    // U+270D U+FE0F
}

TEST(HabitFromTemplate, TakesTextsFromTheCatalogueAndTheRestFromTheLibrary) {
    const Habit walk = habitFromTemplate(habitLibrary[1], lookup);
    EXPECT_EQ(walk.name, "Walk");
    EXPECT_EQ(walk.anchor, "a work block");
    EXPECT_EQ(walk.fullVersion, "go for a 10-minute walk");
    EXPECT_EQ(walk.tinyVersion, "step outside for two minutes");
    EXPECT_EQ(walk.type, "floating");
    // This checks that no time is set at all: a floating habit has an empty optional, not a
    // midnight value.
    EXPECT_FALSE(walk.fixedTime);
    EXPECT_EQ(walk.defaultMinutes, 10);
    EXPECT_EQ(walk.category, "movement");
    EXPECT_EQ(walk.icon, "\U0001F6B6");
    EXPECT_TRUE(walk.active);

    // The fixed counterpart to the walk: the library must supply a clock time along with the type.
    const Habit study = habitFromTemplate(habitLibrary[12], lookup);
    EXPECT_EQ(study.type, "fixed");
    EXPECT_EQ(study.fixedTime, "20:00");
    EXPECT_EQ(study.defaultMinutes, 15);
    EXPECT_EQ(study.category, "spirit");
    EXPECT_EQ(study.anchor, "dinner");
}

TEST(AvailableTemplates, SkipsNamesALiveHabitAlreadyHas) {
    // With no habits nothing is taken, so the whole library is offered.
    EXPECT_EQ(availableTemplates({}, lookup).size(), habitLibrary.size());

    Habit walk;
    // Names are compared with outer spaces removed and case ignored, so this still matches the
    // template's "Walk".
    walk.name = "  wALk ";
    Habit inactiveRead;
    inactiveRead.name = "Read";
    // An inactive habit still holds its name, so "reading" is not offered again.
    inactiveRead.active = false;
    Habit deletedStretch;
    deletedStretch.name = "Stretch";
    // A deleted habit frees its name, so "stretch" comes back into the offer.
    deletedStretch.deletedAt = 10;

    const auto offered = availableTemplates({walk, inactiveRead, deletedStretch}, lookup);
    std::vector<std::string> keys;
    for (const HabitTemplate& t : offered) {
        keys.emplace_back(t.key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"meditation", "stretch", "workout", "nothing",
                                              "breathe", "eyes", "outside", "tidy", "hydration",
                                              "journaling", "spiritual"}));
}

TEST(AvailableTemplates, ComparesNamesByUnicodeCaseAndSpaces) {
    // A catalogue whose template names are not ASCII.
    const MessageLookup french = [](const std::string& key, const auto& params) {
        if (key == "library.walk.name") {
            return std::string("Marcher à l'Extérieur");
        }
        if (key == "library.tidy.name") {
            return std::string("ÉTIRER");
        }
        // Other keys fall through to the English texts, so just two template names are changed.
        return lookup(key, params);
    };
    Habit walk;
    // This differs from the catalogue's name in case, in accented letters too, and in the wide
    // spaces around it. All of that must be evened out for the walk to count as taken.
    walk.name = "\u00A0MARCHER À L'EXTÉRIEUR\u3000";
    Habit tidy;
    tidy.name = "étirer";
    std::vector<std::string> keys;
    for (const HabitTemplate& t : availableTemplates({walk, tidy}, french)) {
        keys.emplace_back(t.key);
    }
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "walk"), 0);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "tidy"), 0);
    // The size shows that only these two were left out, and that the folding did not match a
    // further template.
    EXPECT_EQ(keys.size(), habitLibrary.size() - 2);
}

} // namespace
} // namespace qm
