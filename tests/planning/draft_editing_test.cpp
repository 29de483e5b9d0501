/*
 * Checks how a planned session is edited: drafts get keys, are laid out again, moved, removed,
 * given another project or added. The helpers build a list from clock times, an edit returns a new
 * list, and describe turns that into short text lines to compare. Where an edit takes a layout,
 * floating blocks are packed one after another from the later of now and the earliest start, while
 * pinned blocks keep their anchor. Adding also asks two callbacks for a transition and a project,
 * and the fixture records what those callbacks were given.
 */
#include "planning/draft_editing.h"
#include "model/time.h"
#include "scoped_time_zone.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qm {
namespace {

// Berlin has no clock change on this date, so clock times and minutes add up plainly. The text
// from describe leaves the date out, so a block that landed on another day would not show there.
constexpr const char* day = "2025-06-02";
using Lines = std::vector<std::string>;

// The clock text is read in the process's local zone, so the fixture's zone must be in place
// before this is called.
Instant at(const std::string& clock) {
    return clockTimeOn(day, clock);
}

KeyedDraft work(const std::string& key, const std::string& start, std::int64_t minutes,
                std::optional<std::string> project = std::nullopt) {
    return {key, workDraft(std::move(project), at(start), static_cast<double>(minutes))};
}

// The habit id is the key with "h-" in front, so a test can tell whether code passed on the
// draft's key or its habit id.
KeyedDraft habit(const std::string& key, const std::string& start, std::int64_t minutes) {
    BlockDraft draft;
    draft.kind = "habit";
    draft.habitId = "h-" + key;
    draft.plannedStart = at(start);
    draft.plannedMinutes = minutes;
    return {key, draft};
}

// Being pinned takes both the flag and the anchor time. The anchor equals the planned start, so
// laying the list out again should leave this block where it is.
KeyedDraft pinnedHabit(const std::string& key, const std::string& clock, std::int64_t minutes) {
    KeyedDraft entry = habit(key, clock, minutes);
    entry.draft.anchored = true;
    entry.draft.anchorAt = at(clock);
    return entry;
}

// The start goes in twice, as planned start and as anchor. With the defaults the break runs from
// 12:30 to 13:15, which is why blocks after it are expected at 13:15.
KeyedDraft lunch(const std::string& start = "12:30", std::int64_t minutes = 45) {
    return {"lunch",
            breakDraft(lunchLabel, at(start), static_cast<double>(minutes), true, at(start))};
}

// "key HH:MM minutes" per draft, in list order.
Lines describe(const DraftList& drafts) {
    Lines lines;
    for (const KeyedDraft& entry : drafts) {
        lines.push_back(entry.key + " " + formatClock(entry.draft.plannedStart) + " " +
                        std::to_string(entry.draft.plannedMinutes));
    }
    return lines;
}

class DraftEditingTest : public ::testing::Test {
protected:
    DraftLayout layout(const std::string& now = "09:00") const { return {at(now), 15}; }

    // A: 40-minute work blocks, walk as the transition, projects by turn.
    AdditionContext context() {
        // The context's callbacks capture the fixture and write to its members, so a context must
        // not outlive the test that made it.
        AdditionContext c;
        c.workMinutes = 40;
        c.quickTasksMinutes = 25;
        c.breakMinutes = 5;
        Habit stretch;
        stretch.id = "stretch";
        // No other length in this context is 7, so a 7 in an expected line can only come from the
        // habit's own default.
        stretch.defaultMinutes = 7;
        c.habits = {stretch};
        c.nextTransition = [this](const std::vector<std::string>& excluded) {
            excludedSeen = excluded;
            // The walk carries no start or key. Both are filled in by the addition, which is what
            // the expected "d1 10:27 10" shows.
            BlockDraft walk;
            walk.kind = "habit";
            walk.habitId = "walk";
            walk.plannedMinutes = 10;
            return walk;
        };
        // The answer is "B" whatever the list holds, so a new block with project "B" shows that
        // the callback's choice was used.
        c.nextWorkProject = [this](const std::vector<std::optional<std::string>>& projects) {
            projectsSeen = projects;
            return std::optional<std::string>("B");
        };
        return c;
    }

    ScopedTimeZone zone{"Europe/Berlin"};
    // The test framework builds a new fixture for each test, so numbering starts again at d1 in
    // every test that uses this member.
    DraftKeys keys;
    // Holds the argument of the latest callback call, and stays empty when no transition was asked
    // for.
    std::vector<std::string> excludedSeen;
    std::vector<std::optional<std::string>> projectsSeen;
};

TEST(DraftKeysTest, EveryKeyIsNew) {
    DraftKeys keys;
    const DraftList first = withKeys({BlockDraft{}, BlockDraft{}}, keys);
    // The counter was passed by reference and moved on by withKeys, so a key drawn directly
    // continues at d3 and cannot collide with the first two.
    const std::string later = keys.next();
    EXPECT_EQ(first[0].key, "d1");
    EXPECT_EQ(first[1].key, "d2");
    EXPECT_EQ(later, "d3");
}

TEST_F(DraftEditingTest, ReflowStartsAtTheLaterOfNowAndTheEarliestStart) {
    // Planned to follow a block that runs until 10:40.
    const DraftList drafts = {work("a", "10:40", 40), habit("h", "11:20", 10),
                              work("b", "11:30", 40)};
    // Now is 09:30 but the earliest start is 10:40, so nothing is pulled forward. With now at
    // 11:00 the whole chain shifts by 20 minutes: a ends at 11:40, h at 11:50, then b begins.
    EXPECT_EQ(describe(reflowDrafts(drafts, layout("09:30"))),
              (Lines{"a 10:40 40", "h 11:20 10", "b 11:30 40"}));
    EXPECT_EQ(describe(reflowDrafts(drafts, layout("11:00"))),
              (Lines{"a 11:00 40", "h 11:40 10", "b 11:50 40"}));
    // An empty list has no earliest start to compare with now, and must simply come back empty.
    EXPECT_TRUE(reflowDrafts({}, layout()).empty());
}

TEST_F(DraftEditingTest, ReflowNeverMarksOverflowAndKeepsTheDraftFields) {
    DraftList drafts = {work("a", "09:00", 600, "A")};
    // The flag is set beforehand so that the test shows it being cleared, not merely left unset,
    // even for a block of 600 minutes that runs until 19:00.
    drafts[0].draft.overflow = true;
    const DraftList placed = reflowDrafts(drafts, layout());
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_FALSE(placed[0].draft.overflow);
    EXPECT_EQ(placed[0].draft.projectId, "A");
    EXPECT_EQ(placed[0].key, "a");
}

TEST_F(DraftEditingTest, MovingSwapsFloatingNeighboursAndLeavesPinnedBlocksAlone) {
    // a 11:00-11:40, walk 11:40-11:50, b 11:50-12:30, lunch 12:30, c after lunch.
    const DraftList drafts = {work("a", "11:00", 40, "A"), habit("walk", "11:40", 10),
                              work("b", "11:50", 40, "B"), lunch(), work("c", "13:15", 40, "C")};
    struct Case {
        const char* name;
        std::string key;
        int step;
        Lines expected;
    };
    // The drafts already sit where a layout from 11:00 would put them, so the cases without a move
    // can expect the input's own lines. When a moves down, walk takes 11:00 to 11:10, a follows
    // until 11:50, and b keeps its start because the two lengths add up to the same 50 minutes.
    const std::vector<Case> cases = {
        {"the first floating block up does nothing", "a", -1, describe(drafts)},
        {"the last floating block down does nothing", "c", +1, describe(drafts)},
        {"a pinned block never moves", "lunch", -1, describe(drafts)},
        {"an unknown key changes nothing", "zz", +1, describe(drafts)},
        {"down swaps with the next floating block",
         "a",
         +1,
         {"walk 11:00 10", "a 11:10 40", "b 11:50 40", "lunch 12:30 45", "c 13:15 40"}},
        // b and c trade places across lunch, which keeps its time.
        {"across lunch it swaps with the next floating block, not lunch",
         "b",
         +1,
         {"a 11:00 40", "walk 11:40 10", "c 11:50 40", "lunch 12:30 45", "b 13:15 40"}},
        {"up across lunch",
         "c",
         -1,
         {"a 11:00 40", "walk 11:40 10", "c 11:50 40", "lunch 12:30 45", "b 13:15 40"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(moveDraft(drafts, c.key, c.step, layout("11:00"))), c.expected)
            << c.name;
    }
}

TEST_F(DraftEditingTest, MovingAWorkBlockBeforeAPinCutsItToTheAnchor) {
    // A short habit before lunch; moving the work block up lets it start earlier
    // and end exactly at the pinned habit.
    const DraftList drafts = {habit("h", "12:00", 10), work("w", "12:10", 50),
                              pinnedHabit("p", "12:40", 15)};
    // After the swap w starts at 12:00 and would run 50 minutes to 12:50, past the pin at 12:40,
    // so it is cut to 40. The pinned habit ends at 12:55 and h goes there, which also shows that
    // the result is ordered by start and not by the swapped input order.
    EXPECT_EQ(describe(moveDraft(drafts, "w", -1, layout("12:00"))),
              (Lines{"w 12:00 40", "p 12:40 15", "h 12:55 10"}));
}

TEST_F(DraftEditingTest, RemovingDropsTheBlockAndClosesTheGap) {
    const DraftList drafts = {work("a", "09:00", 40), habit("walk", "09:40", 10),
                              work("b", "09:50", 40), lunch("12:30")};
    // With walk gone, b moves up from 09:50 to 09:40, while lunch holds 12:30 and the free time
    // before it remains.
    EXPECT_EQ(describe(removeDraft(drafts, "walk", layout())),
              (Lines{"a 09:00 40", "b 09:40 40", "lunch 12:30 45"}));
    EXPECT_EQ(describe(removeDraft(drafts, "a", layout("09:20"))),
              (Lines{"walk 09:40 10", "b 09:50 40", "lunch 12:30 45"}))
        << "the layout starts at the earliest remaining start";
    EXPECT_EQ(describe(removeDraft(drafts, "zz", layout())), describe(drafts));
    // Removing the only block leaves no start to lay out from, and the result is an empty list.
    EXPECT_TRUE(removeDraft({work("a", "09:00", 40)}, "a", layout()).empty());
}

TEST_F(DraftEditingTest, ChangingAProjectTouchesOnlyThatBlock) {
    const DraftList drafts = {work("a", "09:00", 40, "A"), work("b", "09:40", 40, "A")};
    // No layout is passed here, so a project change has no now to work from and the planned starts
    // must stay as they were.
    const DraftList changed = setDraftProject(drafts, "b", "B");
    EXPECT_EQ(changed[0], drafts[0]);
    EXPECT_EQ(changed[1].draft.projectId, "B");
    EXPECT_EQ(changed[1].draft.plannedStart, drafts[1].draft.plannedStart);
    // An absent value clears the project; it does not mean "keep the old one".
    EXPECT_EQ(setDraftProject(drafts, "a", std::nullopt)[0].draft.projectId, std::nullopt);
}

TEST_F(DraftEditingTest, AddingWorkAfterWorkPutsATransitionFirst) {
    const DraftList drafts = {work("a", "09:00", 40, "A"), habit("stretch", "09:40", 7),
                              work("b", "09:47", 40, "C")};
    // The last floating block is work and the addition is work, so the walk is drawn first and
    // takes d1, and the work block takes d2. Block b ends at 10:27, the walk at 10:37.
    const DraftList added = addDraft(drafts, {"work", std::nullopt}, context(), keys, layout());
    EXPECT_EQ(describe(added),
              (Lines{"a 09:00 40", "stretch 09:40 7", "b 09:47 40", "d1 10:27 10", "d2 10:37 40"}));
    EXPECT_EQ(added[3].draft.habitId, "walk");
    EXPECT_EQ(added[4].draft.kind, "work");
    EXPECT_EQ(added[4].draft.projectId, "B") << "the rotation's choice";
    EXPECT_EQ(added[4].draft.label, "");
    EXPECT_FALSE(added[4].draft.anchored);
    EXPECT_EQ(excludedSeen, (std::vector<std::string>{"h-stretch"}))
        << "habits already in the session are not offered again";
    // Only the work blocks are reported, in session order; the stretch between them adds no entry.
    EXPECT_EQ(projectsSeen,
              (std::vector<std::optional<std::string>>{std::string("A"), std::string("C")}));
}

TEST_F(DraftEditingTest, AddingChoosesKindLengthAndTransitionByWhatIsAdded) {
    struct Case {
        const char* name;
        DraftList drafts;
        DraftAddition addition;
        Lines expected;
        // Kind and label are those of the requested block, not of a transition put before it.
        std::string kind;
        std::string label;
    };
    const std::vector<Case> cases = {
        {"quick tasks after work get a transition",
         {work("a", "09:00", 40)},
         {"tasks", std::nullopt},
         {"a 09:00 40", "d1 09:40 10", "d2 09:50 25"},
         "work",
         "tasks"},
        {"work after a habit needs none",
         {work("a", "09:00", 40), habit("h", "09:40", 10)},
         {"work", std::nullopt},
         {"a 09:00 40", "h 09:40 10", "d1 09:50 40"},
         "work",
         ""},
        {"a habit after work needs none, and takes the habit's length",
         {work("a", "09:00", 40)},
         {"habit", "stretch"},
         {"a 09:00 40", "d1 09:40 7"},
         "habit",
         ""},
        {"an unknown habit lasts 5 minutes",
         {work("a", "09:00", 40)},
         {"habit", "gone"},
         {"a 09:00 40", "d1 09:40 5"},
         "habit",
         ""},
        {"a break after work needs none",
         {work("a", "09:00", 40)},
         {"break", std::nullopt},
         {"a 09:00 40", "d1 09:40 5"},
         "break",
         "break"},
        {"an empty session starts now, without a transition",
         {},
         {"work", std::nullopt},
         {"d1 09:00 40"},
         "work",
         ""},
        // The last floating block decides, not a pinned one after it.
        {"work after work with lunch pinned later",
         {work("a", "11:00", 40), lunch("12:30")},
         {"work", std::nullopt},
         {"a 11:00 40", "d1 11:40 10", "d2 11:50 40", "lunch 12:30 45"},
         "work",
         ""},
        {"new blocks go before the pinned ones and meet the anchor",
         {work("a", "11:00", 40), habit("h", "11:40", 10), lunch("12:30")},
         {"work", std::nullopt},
         {"a 11:00 40", "h 11:40 10", "d1 11:50 40", "lunch 12:30 45"},
         "work",
         ""},
    };
    for (const Case& c : cases) {
        // A new counter for each case makes the new keys start at d1, so the expected lines do not
        // depend on the order of the table.
        DraftKeys fresh;
        const DraftList added = addDraft(c.drafts, c.addition, context(), fresh, layout());
        EXPECT_EQ(describe(added), c.expected) << c.name;
        // One addition makes the list one longer, so anything beyond that means a transition was
        // inserted and holds d1. For work after work before lunch, 4 expected lines exceed 2 + 1,
        // and the requested block is d2.
        const bool transition = c.expected.size() > c.drafts.size() + 1;
        const std::string newKey = transition ? "d2" : "d1";
        // The search goes by key because the new block need not be last: a pinned lunch can follow
        // it.
        const auto block = std::find_if(added.begin(), added.end(), [&](const KeyedDraft& entry) {
            return entry.key == newKey;
        });
        // This must stop the test before the iterator is read, since reading the end iterator is
        // undefined.
        ASSERT_NE(block, added.end()) << c.name;
        EXPECT_EQ(block->draft.kind, c.kind) << c.name;
        EXPECT_EQ(block->draft.label, c.label) << c.name;
        EXPECT_FALSE(block->draft.anchored) << c.name;
        // Quick tasks have kind "work", yet they must not take the "B" that the project callback
        // would give.
        if (c.label == "tasks") {
            EXPECT_EQ(block->draft.projectId, std::nullopt) << "quick tasks have no project";
        }
    }
}

TEST_F(DraftEditingTest, AddedBlocksStartAfterTheListEvenWhenItStartsLater) {
    // The session follows a running block: adding must not pull it towards now.
    const DraftList drafts = {work("a", "10:40", 40)};
    EXPECT_EQ(describe(addDraft(drafts, {"break", std::nullopt}, context(), keys, layout("09:30"))),
              (Lines{"a 10:40 40", "d1 11:20 5"}));
}

} // namespace
} // namespace qm
