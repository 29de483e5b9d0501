/*
 * Checks how the rest of a day is laid out again from a given moment. Tests on ReflowTest pass
 * floating and pinned items to reflowBlocks and compare the result as short text lines. Tests on
 * ReplanDayTest fill the fixture's blocks, habits and settings and call replanDay, which answers
 * with patches only for planned blocks whose start, length or number changes, so an empty list
 * means the day already fits. The last test covers anchorTimeOf, which decides where a pinned
 * block gets its time from.
 */
#include "planning/replanning.h"
#include "model/time.h"
#include "scoped_time_zone.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace qm {
namespace {

constexpr const char* day = "2025-06-02";

Instant at(const std::string& clock, const char* onDay = day) {
    return clockTimeOn(onDay, clock);
}

ReflowItem floating(const std::string& id, const std::string& kind, std::int64_t minutes) {
    return {id, kind, false, std::nullopt, minutes};
}

ReflowItem pinned(const std::string& id, std::optional<Instant> anchorAt, std::int64_t minutes,
                  const std::string& kind = "break") {
    return {id, kind, true, anchorAt, minutes};
}

// The clock text stops at whole minutes, so extra seconds in a start do not show here. A line
// without the suffix also asserts that the overflow flag is off.
std::vector<std::string> describe(const std::vector<ReflowResult>& results) {
    std::vector<std::string> lines;
    for (const ReflowResult& r : results) {
        lines.push_back(r.id + " " + formatClock(r.plannedStart) + " " +
                        std::to_string(r.plannedMinutes) + (r.overflow ? " overflow" : ""));
    }
    return lines;
}

using Lines = std::vector<std::string>;
constexpr Instant noEnd = 9'007'199'254'740'991;

class ReflowTest : public ::testing::Test {
protected:
    // Clock texts become instants in the process time zone, so this must be alive before the first
    // at() call.
    ScopedTimeZone zone{"Europe/Berlin"};
};

// Lunch pinned at 12:30 for 45 minutes, shortest work block 15.
TEST_F(ReflowTest, FloatingBlocksMeetTheLunchAnchor) {
    struct Case {
        const char* name;
        std::string cursor;
        ReflowItem next;
        Lines expected;
    };
    // The room up to 12:30 decides. From 12:00 it is 30 minutes, at least the minimum of 15, so 40
    // minutes of work shrink to 30. From 12:20 it is 10, so work waits until lunch ends at 13:15
    // and keeps all 40. Habits and breaks fit whole or go after the pin.
    const std::vector<Case> cases = {
        {"work fits exactly", "11:50", floating("w", "work", 40), {"w 11:50 40", "lunch 12:30 45"}},
        {"work is cut to the anchor",
         "12:00",
         floating("w", "work", 40),
         {"w 12:00 30", "lunch 12:30 45"}},
        {"too little room: lunch first, work keeps its length",
         "12:20",
         floating("w", "work", 40),
         {"lunch 12:30 45", "w 13:15 40"}},
        {"a short habit fits before lunch",
         "12:20",
         floating("h", "habit", 5),
         {"h 12:20 5", "lunch 12:30 45"}},
        {"a habit is never cut",
         "12:20",
         floating("h", "habit", 15),
         {"lunch 12:30 45", "h 13:15 15"}},
        {"a break is never cut",
         "12:00",
         floating("b", "break", 40),
         {"lunch 12:30 45", "b 13:15 40"}},
        {"overdue lunch comes next",
         "12:45",
         floating("w", "work", 40),
         {"lunch 12:45 45", "w 13:30 40"}},
    };
    for (const Case& c : cases) {
        const auto results =
            reflowBlocks({c.next, pinned("lunch", at("12:30"), 45)}, at(c.cursor), noEnd, 15);
        EXPECT_EQ(describe(results), c.expected) << c.name;
    }
}

// The cursor is 12:00:30, which leaves 29.5 minutes. Rounding up would run the work 30 seconds
// into lunch; rounding down gives 29, and lunch still starts on its anchor.
TEST_F(ReflowTest, CutRoundsDownToWholeMinutes) {
    const auto results = reflowBlocks({floating("w", "work", 40), pinned("lunch", at("12:30"), 45)},
                                      at("12:00") + 30 * msPerSecond, noEnd, 15);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].plannedMinutes, 29);
    EXPECT_EQ(results[1].plannedStart, at("12:30"));
}

// The evening pin is listed before lunch, yet pins come out by anchor time. Floating items keep
// their list order around them: w2 starts at 11:40 and is cut from 60 to 50 to end at 12:30, and
// w3 picks up at 13:15.
TEST_F(ReflowTest, FloatingOrderKeptAndPinsSortedByAnchor) {
    const std::vector<ReflowItem> items = {
        floating("w1", "work", 30),    pinned("evening", at("17:00"), 15, "habit"),
        floating("walk", "habit", 10), pinned("lunch", at("12:30"), 45),
        floating("w2", "work", 60),    floating("w3", "work", 40),
    };
    EXPECT_EQ(describe(reflowBlocks(items, at("11:00"), noEnd, 15)),
              (Lines{"w1 11:00 30", "walk 11:30 10", "w2 11:40 50", "lunch 12:30 45", "w3 13:15 40",
                     "evening 17:00 15"}));
}

// Lunch runs until 13:15 and covers the habit's 12:40 anchor, so the habit slides to 13:15 with
// its full 15 minutes.
TEST_F(ReflowTest, OverlappingPinsFollowEachOther) {
    const std::vector<ReflowItem> items = {pinned("habit", at("12:40"), 15, "habit"),
                                           pinned("lunch", at("12:30"), 45)};
    EXPECT_EQ(describe(reflowBlocks(items, at("12:00"), noEnd, 15)),
              (Lines{"lunch 12:30 45", "habit 13:15 15"}));
}

TEST_F(ReflowTest, PinWithoutAnchorGoesToTheCursorAfterFloatingItems) {
    const std::vector<ReflowItem> items = {pinned("p", std::nullopt, 10),
                                           floating("w", "work", 40)};
    EXPECT_EQ(describe(reflowBlocks(items, at("09:00"), noEnd, 15)),
              (Lines{"w 09:00 40", "p 09:40 10"}));
}

// The end is 09:30. Item b starts exactly on it and is marked, so the end itself counts as
// outside. The pin at 10:00 is past the end but not marked, while c at 10:10 is.
TEST_F(ReflowTest, OverflowMarksOnlyFloatingItemsFromTheEnd) {
    const std::vector<ReflowItem> items = {floating("a", "work", 30), floating("b", "work", 30),
                                           pinned("late", at("10:00"), 10),
                                           floating("c", "work", 30)};
    EXPECT_EQ(describe(reflowBlocks(items, at("09:00"), at("09:30"), 15)),
              (Lines{"a 09:00 30", "b 09:30 30 overflow", "late 10:00 10", "c 10:10 30 overflow"}));
}

TEST_F(ReflowTest, EmptyInputGivesNoResults) {
    EXPECT_TRUE(reflowBlocks({}, at("09:00"), noEnd, 15).empty());
}

Block makeBlock(const std::string& id, const std::string& kind, const std::string& status,
                std::int64_t sortOrder, Instant start, std::int64_t minutes) {
    Block b;
    b.id = id;
    b.kind = kind;
    b.status = status;
    b.sortOrder = sortOrder;
    b.plannedStart = start;
    b.plannedMinutes = minutes;
    return b;
}

// The label matters as well as the pin: a pinned break with another label keeps its own start
// instead of reading settings.lunchStart.
Block lunchBlock(std::int64_t sortOrder, Instant start) {
    Block b = makeBlock("lunch", "break", "planned", sortOrder, start, 45);
    b.label = "lunch";
    b.anchored = true;
    return b;
}

// Holds the input of replanDay as members that a test may change between calls. Settings keep
// their defaults unless a test sets them, and some expected times rely on a default lunchStart of
// 12:30.
class ReplanDayTest : public ::testing::Test {
protected:
    ReplanDayTest() {
        Habit evening;
        evening.id = "evening";
        evening.type = "fixed";
        evening.fixedTime = "17:00";
        evening.defaultMinutes = 15;
        habits = {evening};
    }

    std::vector<SlotChange> replan(Instant now, std::optional<Instant> activeEndsAt = {}) {
        return replanDay(day, blocks, habits, settings, now, activeEndsAt);
    }

    // The blocks with the patches applied.
    std::vector<Block> applied(const std::vector<SlotChange>& patches) const {
        std::vector<Block> out = blocks;
        for (const SlotChange& p : patches) {
            for (Block& b : out) {
                if (b.id == p.id) {
                    b.plannedStart = p.plannedStart;
                    b.plannedMinutes = p.plannedMinutes;
                    b.sortOrder = p.sortOrder;
                }
            }
        }
        return out;
    }

    ScopedTimeZone zone{"Europe/Berlin"};
    Settings settings;
    std::vector<Habit> habits;
    std::vector<Block> blocks;
};

// From 12:00, w1 has 30 minutes before lunch and w2 follows at 13:15. Lunch needs no patch, as its
// start, length and number come out as stored. Numbering starts at 2 because two live blocks are
// not planned; the deleted one with sortOrder 9 has no part in it.
TEST_F(ReplanDayTest, PlannedBlocksFollowNowAndAreRenumberedAfterTheOthers) {
    Block deletedDone = makeBlock("gone", "work", "done", 9, at("08:00"), 30);
    deletedDone.deletedAt = at("08:30");
    blocks = {
        makeBlock("done", "work", "done", 0, at("09:00"), 40),
        makeBlock("skipped", "work", "skipped", 1, at("09:45"), 40),
        deletedDone,
        makeBlock("w1", "work", "planned", 2, at("10:30"), 40),
        lunchBlock(3, at("12:30")),
        makeBlock("w2", "work", "planned", 4, at("14:00"), 40),
    };
    const auto patches = replan(at("12:00"));
    EXPECT_EQ(patches,
              (std::vector<SlotChange>{{"w1", at("12:00"), 30, 2}, {"w2", at("13:15"), 40, 4}}));

    // The cut block keeps its shorter length, so nothing changes the next time.
    blocks = applied(patches);
    EXPECT_TRUE(replan(at("12:00")).empty());
}

// Numbering starts at the count of live blocks that are not planned, not at their highest
// sortOrder plus one: one skipped block gives w1 number 1 and w2 number 2. The skipped block takes
// no time either, so w2 moves up to 10:30.
TEST_F(ReplanDayTest, SkippedBlockKeepsItsPositionAndPlannedOnesAreNumberedAfterIt) {
    blocks = {
        makeBlock("w1", "work", "planned", 0, at("10:00"), 30),
        makeBlock("s", "work", "skipped", 1, at("10:35"), 30),
        makeBlock("w2", "work", "planned", 2, at("11:10"), 30),
    };
    EXPECT_EQ(replan(at("10:00")),
              (std::vector<SlotChange>{{"w1", at("10:00"), 30, 1}, {"w2", at("10:30"), 30, 2}}));
}

TEST_F(ReplanDayTest, StartsFromTheRunningBlocksEndOrNowWhicheverIsLater) {
    blocks = {makeBlock("a", "work", "active", 0, at("10:00"), 40),
              makeBlock("w", "work", "planned", 1, at("10:40"), 40)};
    // The layout starts at 10:40, where w already is, and one active block gives w the number 1 it
    // already has, so there is nothing to patch.
    EXPECT_TRUE(replan(at("10:20"), at("10:40")).empty());
    // A pause pushes the rest later by the time that passed.
    EXPECT_EQ(replan(at("10:25"), at("10:45")),
              (std::vector<SlotChange>{{"w", at("10:45"), 40, 1}}));
    // An overrunning block: the rest starts now.
    EXPECT_EQ(replan(at("10:50"), at("10:50") - 5 * msPerMinute),
              (std::vector<SlotChange>{{"w", at("10:50"), 40, 1}}));
}

TEST_F(ReplanDayTest, AnchorsAreReadFromCurrentSettingsAndHabits) {
    Block evening = makeBlock("evening-block", "habit", "planned", 2, at("17:00"), 15);
    evening.habitId = "evening";
    evening.anchored = true;
    blocks = {makeBlock("w", "work", "planned", 0, at("12:00"), 20), lunchBlock(1, at("12:30")),
              evening};

    // The stored starts of 12:30 and 17:00 no longer match, and the new texts win over them. The
    // work block ends at 12:20, before either pin, so it gets no patch.
    settings.lunchStart = "13:00";
    habits[0].fixedTime = "18:00";
    EXPECT_EQ(replan(at("12:00")),
              (std::vector<SlotChange>{{"lunch", at("13:00"), 45, 1},
                                       {"evening-block", at("18:00"), 15, 2}}));
}

TEST_F(ReplanDayTest, AnchorsOnDaylightSavingDaysUseTheGivenDate) {
    for (const char* dstDay : {"2025-03-30", "2025-10-26"}) {
        // Lunch is stored with start 0, so the expected 12:30 can come only from the settings and
        // the date passed in. replanDay is called directly because replan() is tied to the fixed
        // test day.
        blocks = {makeBlock("w", "work", "planned", 0, clockTimeOn(dstDay, "12:00"), 40),
                  lunchBlock(1, 0)};
        const auto patches =
            replanDay(dstDay, blocks, habits, settings, clockTimeOn(dstDay, "12:00"), {});
        EXPECT_EQ(patches,
                  (std::vector<SlotChange>{{"w", clockTimeOn(dstDay, "12:00"), 30, 0},
                                           {"lunch", clockTimeOn(dstDay, "12:30"), 45, 1}}))
            << dstDay;
    }
}

// An unreadable time falls back to the block's stored start and does not throw, unlike in
// planSession, which fails with ParseError. Only the numbers change here: the habit at 11:00 comes
// before lunch but was stored after it.
TEST_F(ReplanDayTest, DamagedClockTextsLeaveThePinWhereItIs) {
    Block morning = makeBlock("morning-block", "habit", "planned", 1, at("11:00"), 10);
    morning.habitId = "evening";
    morning.anchored = true;
    blocks = {lunchBlock(0, at("12:30")), morning};
    habits[0].fixedTime = "7pm";
    for (const char* lunch : {"12h30", "25:99", "noon", ""}) {
        settings.lunchStart = lunch;
        EXPECT_EQ(replan(at("09:00")),
                  (std::vector<SlotChange>{{"morning-block", at("11:00"), 10, 0},
                                           {"lunch", at("12:30"), 45, 1}}))
            << lunch;
    }
}

// Turning big minutes into milliseconds would overflow the integer type, which is undefined
// behaviour for signed values. Whatever is stored, a patched start must not fall before the later
// of now and the running block's end.
TEST_F(ReplanDayTest, ExtremeStoredNumbersStayInRange) {
    constexpr Instant big = std::numeric_limits<Instant>::max();
    constexpr Instant small = std::numeric_limits<Instant>::min();
    Block huge = makeBlock("huge", "work", "planned", 0, 0, big);
    Block negative = makeBlock("negative", "work", "planned", 1, small, -big);
    Block pin = makeBlock("pin", "break", "planned", 2, big, 5);
    pin.anchored = true;
    blocks = {huge, negative, pin};
    for (const Instant now : {small, Instant{0}, big}) {
        for (const std::optional<Instant> ends : {std::optional<Instant>{}, std::optional(big)}) {
            const auto patches = replan(now, ends);
            for (const SlotChange& p : patches) {
                EXPECT_GE(p.plannedStart, std::max(now, ends.value_or(now))) << p.id;
            }
        }
    }
    // The first item's end, its start plus big minutes, is held at the largest Instant instead of
    // wrapping round, and the second item starts there.
    const auto results = reflowBlocks(
        {floating("a", "work", big), pinned("p", big - 1, big, "break")}, big - 2, noEnd, 1e300);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].plannedStart, big);
}

// Three different times tell the sources apart: 07:15 from the habit, 12:45 from the settings,
// 10:00 from the block itself. A block that is not anchored gets no anchor time, even if its habit
// or lunch label could supply one.
TEST(AnchorTimeOf, PicksTheSourceOfTheAnchor) {
    const ScopedTimeZone zone("Europe/Berlin");
    Habit fixed;
    fixed.id = "fixed";
    fixed.fixedTime = "07:15";
    Habit loose;
    loose.id = "loose";
    const HabitsById habits = indexHabits({fixed, loose});
    Settings settings;
    settings.lunchStart = "12:45";
    const Instant own = at("10:00");

    const auto block = [&](const std::string& kind, bool anchored, std::optional<std::string> habit,
                           const std::string& label) {
        Block b = makeBlock("b", kind, "planned", 0, own, 10);
        b.anchored = anchored;
        b.habitId = std::move(habit);
        b.label = label;
        return b;
    };
    struct Case {
        const char* name;
        Block block;
        std::optional<Instant> expected;
    };
    const std::vector<Case> cases = {
        {"floating", block("habit", false, "fixed", ""), std::nullopt},
        {"fixed habit", block("habit", true, "fixed", ""), at("07:15")},
        {"habit without fixed time", block("habit", true, "loose", ""), own},
        {"unknown habit", block("habit", true, "missing", ""), own},
        {"lunch", block("break", true, std::nullopt, "lunch"), at("12:45")},
        {"floating lunch", block("break", false, std::nullopt, "lunch"), std::nullopt},
        {"other break", block("break", true, std::nullopt, "break"), own},
        {"work", block("work", true, std::nullopt, ""), own},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(anchorTimeOf(c.block, habits, settings, day), c.expected) << c.name;
    }
}

} // namespace
} // namespace qm
