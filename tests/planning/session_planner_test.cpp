/*
 * Checks how planSession fills a session with work blocks, habits, breaks and lunch, together with
 * the smaller functions around it. Tests on SessionPlannerTest adjust a ready-made PlanRequest,
 * run it and compare the drafts as text lines. Many expected layouts follow from layoutScore,
 * where the lowest score wins, and from the project rotation, both also tested on their own. The
 * later tests turn drafts into blocks and measure a session from its blocks and its DayPlan.
 */
#include "planning/session_planner.h"
#include "model/time.h"
#include "scoped_time_zone.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qm {
namespace {

Habit floatingHabit(const std::string& id, std::int64_t minutes) {
    Habit h;
    h.id = id;
    h.name = id;
    h.type = "floating";
    h.defaultMinutes = minutes;
    return h;
}

Habit fixedHabit(const std::string& id, const std::string& at, std::int64_t minutes) {
    Habit h = floatingHabit(id, minutes);
    h.type = "fixed";
    h.fixedTime = at;
    return h;
}

// One line per draft, e.g. "A 09:00 55", "walk 09:55 10", "lunch 12:30 45".
std::string describe(const BlockDraft& d) {
    std::string what;
    if (d.kind == "work") {
        // The label is tested first because a quick-tasks block has neither task nor project and
        // would otherwise read as open.
        if (d.label == "tasks") {
            what = "tasks";
        } else if (d.taskId) {
            what = "task:" + *d.taskId;
        } else {
            what = d.projectId.value_or("open");
        }
    } else if (d.kind == "habit") {
        what = d.habitId.value_or("?");
    } else {
        what = d.label;
    }
    return what + " " + formatClock(d.plannedStart) + " " + std::to_string(d.plannedMinutes);
}

std::vector<std::string> describe(const std::vector<BlockDraft>& drafts) {
    std::vector<std::string> lines;
    for (const BlockDraft& d : drafts) {
        lines.push_back(describe(d));
    }
    return lines;
}

Instant endOf(const BlockDraft& d) {
    return d.plannedStart + d.plannedMinutes * msPerMinute;
}

// Lunch at 12:30 for 45 minutes, breaks of 5, shortest block 15, cap 90, focus
// projects A and B of weight 1, floating habits walk (10) and stretch (5).
class SessionPlannerTest : public ::testing::Test {
protected:
    static constexpr const char* day = "2025-06-02";

    SessionPlannerTest() {
        request.settings.lunchEnabled = true;
        request.settings.lunchStart = "12:30";
        request.settings.lunchMinutes = 45;
        request.settings.breakMinutes = 5;
        request.settings.minWorkMinutes = 15;
        request.settings.blockCapMinutes = 90;
        request.focusProjects = {{"A", 1}, {"B", 1}};
        request.habits = {floatingHabit("walk", 10), floatingHabit("stretch", 5)};
    }

    static Instant at(const std::string& clock, const char* onDay = day) {
        return clockTimeOn(onDay, clock);
    }

    // Sets only the start, the length and the work length; the rest of the request carries over
    // between calls in a test. The drafts stay in result for checks the text leaves out, and the
    // next call replaces them, so references into result must not outlive it.
    std::vector<std::string> plan(const std::string& start, double minutes, double workMinutes) {
        request.start = at(start);
        request.minutes = minutes;
        request.workMinutes = workMinutes;
        result = planSession(request);
        return describe(result);
    }

    ScopedTimeZone zone{"Europe/Berlin"};
    PlanRequest request;
    std::vector<BlockDraft> result;
};

using Lines = std::vector<std::string>;

// The score is the distance from the wished work length, doubled when the block is shorter, minus
// 6 for a closing habit. So 52.5 against 40 with a closing habit gives 12.5 - 6 = 6.5, and 35
// against 40 gives 2 * 5 = 10.
TEST(LayoutScore, ShortBlocksCostDoubleAndClosingEarnsSix) {
    EXPECT_DOUBLE_EQ(layoutScore(52.5, 40, true), 6.5); // two blocks and a closing habit
    EXPECT_DOUBLE_EQ(layoutScore(55, 40, false), 15);   // two blocks, no closing habit
    EXPECT_DOUBLE_EQ(layoutScore(35, 40, false), 10);   // three blocks
    EXPECT_DOUBLE_EQ(layoutScore(30, 50, false), 40);   // one short block
    EXPECT_DOUBLE_EQ(layoutScore(20, 50, true), 54);    // a shorter block and a closing walk
    EXPECT_DOUBLE_EQ(layoutScore(40, 40, false), 0);
}

// Walk and stretch take 15 of the 120 minutes. Two blocks then average 52.5 and score 6.5, ahead
// of three blocks of 35 (10) and two of 55 with no closing habit (15). The 105 minutes are split
// in steps of five, the first block taking the extra one: 55 and 50. The 20:00 habit lies outside
// the session and is left out.
TEST_F(SessionPlannerTest, ClosingHabitWinsOverMoreOrLongerBlocks) {
    request.habits.push_back(fixedHabit("evening", "20:00", 15));
    EXPECT_EQ(plan("09:00", 120, 40),
              (Lines{"A 09:00 55", "walk 09:55 10", "B 10:05 50", "stretch 10:55 5"}));
    for (const BlockDraft& d : result) {
        EXPECT_FALSE(d.anchored);
        EXPECT_FALSE(d.overflow);
    }
}

TEST_F(SessionPlannerTest, GapsAroundLunchShareHabitsAndRotation) {
    EXPECT_EQ(plan("11:10", 180, 40), (Lines{"A 11:10 35", "walk 11:45 10", "B 11:55 30",
                                             "stretch 12:25 5", "lunch 12:30 45", "A 13:15 55"}));
    const BlockDraft& lunch = result[4];
    EXPECT_EQ(lunch.kind, "break");
    EXPECT_TRUE(lunch.anchored);
    EXPECT_EQ(lunch.anchorAt, at("12:30"));
    EXPECT_EQ(endOf(result.back()), at("14:10"));
}

// plan() takes the start as a clock text in whole minutes, so 09:00:20 is set by hand. The 60
// minutes count from the rounded 09:01: 25 for tasks, 10 for the walk and 25 for A end at 10:01.
TEST_F(SessionPlannerTest, StartRoundsUpToMinuteAndQuickTasksComeFirst) {
    request.habits = {floatingHabit("walk", 10)};
    request.tasksFirst = {{TaskQueueKind::quickTasks, 25, ""}};
    request.start = at("09:00") + 20 * msPerSecond;
    request.minutes = 60;
    request.workMinutes = 25;
    result = planSession(request);
    EXPECT_EQ(describe(result), (Lines{"tasks 09:01 25", "walk 09:26 10", "A 09:36 25"}));
    EXPECT_EQ(result[0].projectId, std::nullopt);
    EXPECT_EQ(result[0].label, "tasks");
}

// One block of 30 against 50 scores 2 * 20 = 40; cutting it to 20 to close with the walk scores 2
// * 30 - 6 = 54 and loses.
TEST_F(SessionPlannerTest, ShortSessionPrefersOneShortBlockOverClosingWalk) {
    EXPECT_EQ(plan("09:00", 30, 50), (Lines{"A 09:00 30"}));
}

// One break leaves 85 minutes for two blocks. In five-minute steps that is 40 each with 5 left
// over, which goes to the first.
TEST_F(SessionPlannerTest, WithoutHabitsTransitionsAreBreaksAndFirstBlockTakesRemainder) {
    request.habits.clear();
    EXPECT_EQ(plan("09:00", 90, 40), (Lines{"A 09:00 45", "break 09:45 5", "B 09:50 40"}));
    EXPECT_EQ(result[1].kind, "break");
    EXPECT_EQ(result[1].label, "break");
}

// Four breaks leave 220 minutes for five blocks: 40 each, and the remaining 20 handed out in fives
// from the front, so only the last block stays at 40. Weights 2 and 1 give the order A, B, A,
// which then repeats.
TEST_F(SessionPlannerTest, WeightedRotationAcrossALongDay) {
    request.habits.clear();
    request.settings.lunchEnabled = false;
    request.focusProjects = {{"A", 2}, {"B", 1}};
    EXPECT_EQ(plan("09:00", 240, 40),
              (Lines{"A 09:00 45", "break 09:45 5", "B 09:50 45", "break 10:35 5", "A 10:40 45",
                     "break 11:25 5", "A 11:30 45", "break 12:15 5", "B 12:20 40"}));
}

TEST_F(SessionPlannerTest, LunchAlreadyUnderWayKeepsOnlyWhatIsAhead) {
    // Lunch still ends at 13:15, as if it had started on time, so 25 of its 45 minutes remain at
    // 12:50. The anchor stays at 12:30 although the block starts later.
    const Lines withLunch = plan("12:50", 60, 40);
    ASSERT_FALSE(withLunch.empty());
    EXPECT_EQ(withLunch[0], "lunch 12:50 25");
    EXPECT_EQ(result[0].anchorAt, at("12:30"));
    EXPECT_EQ(withLunch, (Lines{"lunch 12:50 25", "A 13:15 35"}));

    // Nine minutes of lunch would remain: below the ten-minute minimum.
    for (const std::string& line : plan("13:06", 60, 40)) {
        EXPECT_EQ(line.rfind("lunch", 0), std::string::npos) << line;
    }
}

// The habit falls due at 12:40, within lunch, so it starts when lunch ends at 13:15. Its
// plannedStart and anchorAt then differ, and work resumes only after the habit, at 13:30.
TEST_F(SessionPlannerTest, FixedHabitInsideLunchWaitsButKeepsItsAnchor) {
    request.habits.push_back(fixedHabit("prayer", "12:40", 15));
    EXPECT_EQ(plan("12:00", 120, 40),
              (Lines{"A 12:00 30", "lunch 12:30 45", "prayer 13:15 15", "B 13:30 30"}));
    const BlockDraft& prayer = result[2];
    EXPECT_EQ(prayer.kind, "habit");
    EXPECT_TRUE(prayer.anchored);
    EXPECT_EQ(prayer.anchorAt, at("12:40"));
    EXPECT_EQ(prayer.plannedStart, at("13:15"));
}

TEST_F(SessionPlannerTest, HabitsDoneInactiveOrDeletedAreNotPlanned) {
    // Each way of ruling out the walk must give this same plan. Stretch moves up to the first
    // transition, and the second becomes a plain break because no habit is left.
    const Lines expected{"A 09:00 40", "stretch 09:40 5", "B 09:45 35", "break 10:20 5",
                         "A 10:25 35"};

    request.doneHabitIds = {"walk"};
    EXPECT_EQ(plan("09:00", 120, 40), expected);

    request.doneHabitIds.clear();
    request.habits[0].active = false;
    EXPECT_EQ(plan("09:00", 120, 40), expected);

    request.habits[0].active = true;
    request.habits[0].deletedAt = at("08:00");
    EXPECT_EQ(plan("09:00", 120, 40), expected);
}

// Closing with a 12-minute habit ties the single block (score 6 each): the
// layout found first wins. One minute less and the closing habit wins.
TEST_F(SessionPlannerTest, TiesKeepTheLayoutFoundFirst) {
    // A single block of 46 scores 46 - 40 = 6, and 34 minutes plus the habit scores 2 * 6 - 6 = 6
    // too. With an 11-minute habit the block is 35 and the score 2 * 5 - 6 = 4.
    request.habits = {floatingHabit("read", 12)};
    EXPECT_EQ(plan("09:00", 46, 40), (Lines{"A 09:00 46"}));

    request.habits = {floatingHabit("read", 11)};
    EXPECT_EQ(plan("09:00", 46, 40), (Lines{"A 09:00 35", "read 09:35 11"}));
}

TEST_F(SessionPlannerTest, TaskQueueFillsFirstSlotsThenRotationStarts) {
    request.habits.clear();
    // Quick tasks bring their own length of 25; the task is queued with 0 minutes and shares the
    // remaining 85 with A, giving 45 and 40. Queue slots do not draw from the rotation, so it
    // still starts at A.
    request.tasksFirst = {{TaskQueueKind::quickTasks, 25, ""}, {TaskQueueKind::task, 0, "t1"}};
    EXPECT_EQ(plan("09:00", 120, 40), (Lines{"tasks 09:00 25", "break 09:25 5", "task:t1 09:30 45",
                                             "break 10:15 5", "A 10:20 40"}));
    EXPECT_EQ(result[2].projectId, std::nullopt);
}

TEST_F(SessionPlannerTest, QuickTasksStretchWhenNothingFitsWithTheirOwnLength) {
    request.habits.clear();
    request.tasksFirst = {{TaskQueueKind::quickTasks, 25, ""}};
    // Keeping to 25 would leave 5 minutes with nothing to fill them, so the block takes the whole
    // 30.
    EXPECT_EQ(plan("09:00", 30, 40), (Lines{"tasks 09:00 30"}));
}

TEST_F(SessionPlannerTest, WhenNoLayoutFitsTheWholeGapBecomesOneBlock) {
    // Blocks between 20 and 30 minutes: 35 minutes fit neither one nor two.
    request.habits.clear();
    request.settings.minWorkMinutes = 20;
    // One block would be 35, above 30; two around a break would be 15 each, below 20. The time is
    // not left empty: one block takes all of it.
    EXPECT_EQ(plan("09:00", 35, 20), (Lines{"A 09:00 35"}));

    // The block goes to the head of the task queue.
    request.tasksFirst = {{TaskQueueKind::quickTasks, 25, ""}};
    EXPECT_EQ(plan("09:00", 35, 20), (Lines{"tasks 09:00 35"}));
}

TEST_F(SessionPlannerTest, GapBelowShortestBlockTakesTheNextHabitIfItFits) {
    // Twelve minutes is under the shortest block of 15, so no work is planned, and the two minutes
    // after the walk stay free.
    EXPECT_EQ(plan("09:00", 12, 40), (Lines{"walk 09:00 10"}));
    // Only the next habit is considered, and it does not fit.
    EXPECT_EQ(plan("09:00", 8, 40), Lines{});
    request.habits.clear();
    EXPECT_EQ(plan("09:00", 10, 40), Lines{});
    EXPECT_EQ(plan("09:00", 0, 40), Lines{});
}

TEST_F(SessionPlannerTest, FixedHabitPlacement) {
    request.habits = {fixedHabit("morning", "08:00", 10)};
    // Its time has passed: it floats as a transition.
    EXPECT_EQ(plan("09:00", 90, 40), (Lines{"A 09:00 40", "morning 09:40 10", "B 09:50 40"}));
    EXPECT_FALSE(result[1].anchored);

    // The session includes its start but not its end: the habit at 09:00 is pinned, while 10:30,
    // when the 90 minutes are over, is already outside.
    request.habits = {fixedHabit("start", "09:00", 10), fixedHabit("end", "10:30", 10)};
    plan("09:00", 90, 40);
    ASSERT_FALSE(result.empty());
    EXPECT_EQ(describe(result[0]), "start 09:00 10");
    EXPECT_TRUE(result[0].anchored);
    for (const BlockDraft& d : result) {
        EXPECT_NE(d.habitId, std::optional<std::string>("end")) << "a habit at the session end";
    }
}

TEST_F(SessionPlannerTest, PinnedItemsAtTheSameTimeKeepLunchThenInputOrder) {
    // Only one item can start at 12:30, so the others queue behind it at 13:15 and 13:25, and each
    // keeps 12:30 as its anchor.
    request.habits = {fixedHabit("first", "12:30", 10), fixedHabit("second", "12:30", 5)};
    EXPECT_EQ(plan("12:30", 60, 40), (Lines{"lunch 12:30 45", "first 13:15 10", "second 13:25 5"}));
    for (const BlockDraft& d : result) {
        EXPECT_EQ(d.anchorAt, at("12:30"));
    }
}

TEST_F(SessionPlannerTest, LunchRunsToItsEndPastTheSession) {
    request.habits.clear();
    // The session is over at 12:45, but lunch is not cut and runs to 13:15.
    EXPECT_EQ(plan("12:00", 45, 40), (Lines{"A 12:00 30", "lunch 12:30 45"}));
}

TEST_F(SessionPlannerTest, LunchOffOrEmptyIsNotPlaced) {
    request.habits.clear();
    request.settings.lunchEnabled = false;
    // One block of 60 scores 20; two averaging 27.5 around a break score 2 * 12.5 = 25, so the
    // long block wins.
    EXPECT_EQ(plan("12:00", 60, 40), (Lines{"A 12:00 60"}));
    request.settings.lunchEnabled = true;
    request.settings.lunchMinutes = 0;
    EXPECT_EQ(plan("12:00", 60, 40), (Lines{"A 12:00 60"}));
}

TEST_F(SessionPlannerTest, WithoutWeightedProjectsWorkIsOpenFocus) {
    request.habits.clear();
    // Zero and negative weights take a project out of the rotation. The three drafts are work,
    // break and work, so index 2 is the second work block.
    request.focusProjects = {{"A", 0}, {"B", -1}};
    plan("09:00", 90, 40);
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0].projectId, std::nullopt);
    EXPECT_EQ(result[0].label, "");
    EXPECT_EQ(result[2].projectId, std::nullopt);
}

TEST_F(SessionPlannerTest, SessionAcrossMidnightEndsOnTheNextDay) {
    // The fixed habit's time is read on the session's first day, where it has passed.
    request.habits = {fixedHabit("night", "00:30", 10)};
    EXPECT_EQ(plan("23:00", 120, 40),
              (Lines{"A 23:00 35", "night 23:35 10", "B 23:45 35", "break 00:20 5", "A 00:25 35"}));
    // The clock text carries no date, so the end is compared as an instant to show that 01:00 is
    // on the next day.
    EXPECT_EQ(endOf(result.back()), at("01:00", "2025-06-03"));
}

TEST_F(SessionPlannerTest, SessionAcrossSpringForwardCountsRealMinutes) {
    request.habits.clear();
    // Clocks jump from 02:00 to 03:00 that night, so 40 minutes after 01:30 the clock shows 03:10.
    // The drafts still add up to 120 real minutes, although the clock reads 04:30 at the end.
    request.start = clockTimeOn("2025-03-30", "01:30");
    request.minutes = 120;
    request.workMinutes = 40;
    result = planSession(request);
    EXPECT_EQ(describe(result),
              (Lines{"A 01:30 40", "break 03:10 5", "B 03:15 35", "break 03:50 5", "A 03:55 35"}));
    EXPECT_EQ(endOf(result.back()), request.start + 120 * msPerMinute);
}

TEST_F(SessionPlannerTest, LunchOnDaylightSavingDaysIsAtLocalClockTime) {
    request.habits.clear();
    for (const char* dstDay : {"2025-03-30", "2025-10-26"}) {
        request.start = clockTimeOn(dstDay, "12:00");
        request.minutes = 60;
        request.workMinutes = 40;
        result = planSession(request);
        EXPECT_EQ(describe(result), (Lines{"A 12:00 30", "lunch 12:30 45"})) << dstDay;
        EXPECT_EQ(result[1].anchorAt, clockTimeOn(dstDay, "12:30")) << dstDay;
    }
    // Across the fall-back night the session still lasts its real length.
    request.start = clockTimeOn("2025-10-26", "01:30");
    request.minutes = 120;
    result = planSession(request);
    ASSERT_FALSE(result.empty());
    // Clocks go back from 03:00 to 02:00, so clock texts repeat that night; the end is compared as
    // an instant.
    EXPECT_EQ(endOf(result.back()), request.start + 120 * msPerMinute);
}

TEST_F(SessionPlannerTest, InvalidClockTimesFailWithTheirText) {
    request.settings.lunchStart = "25:00";
    request.start = at("09:00");
    request.minutes = 60;
    try {
        planSession(request);
        FAIL() << "no failure";
    } catch (const ParseError& e) {
        EXPECT_STREQ(e.what(), "Invalid clock time: 25:00");
    }
    // Not read while lunch is off.
    request.settings.lunchEnabled = false;
    EXPECT_NO_THROW(planSession(request));

    // Lunch is still off, so its bad text cannot be the one reported here.
    request.habits = {fixedHabit("odd", "7.30", 10)};
    try {
        planSession(request);
        FAIL() << "no failure";
    } catch (const ParseError& e) {
        EXPECT_STREQ(e.what(), "Invalid clock time: 7.30");
    }
    // A habit that is not planned is not read either.
    request.doneHabitIds = {"odd"};
    EXPECT_NO_THROW(planSession(request));
}

TEST(ProjectRotation, SmoothWeightedRoundRobin) {
    struct Case {
        std::vector<ProjectWeight> projects;
        std::vector<std::string> expected;
    };
    // Each turn adds every positive weight to its project's running score, picks the highest, the
    // first listed on a tie, and takes the total weight off the winner. For A 2 and B 1: (2, 1)
    // picks A and leaves (-1, 1); (1, 2) picks B and leaves (1, -1); (3, 0) picks A and leaves (0,
    // 0), where the cycle starts again.
    const std::vector<Case> cases = {
        {{{"A", 2}, {"B", 1}}, {"A", "B", "A", "A", "B", "A"}},
        {{{"A", 1}, {"B", 1}}, {"A", "B", "A", "B"}},
        {{{"A", 1}, {"B", 1}, {"C", 1}}, {"A", "B", "C", "A"}},
        {{{"A", 0}, {"B", 1}, {"C", -2}}, {"B", "B", "B"}},
        {{{"A", 1}, {"B", 3}}, {"B", "A", "B", "B", "B", "A", "B", "B"}},
    };
    for (const Case& c : cases) {
        ProjectRotation rotation = projectRotation(c.projects);
        std::vector<std::string> got;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            got.push_back(rotation.next().value_or("none"));
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST(ProjectRotation, NoPositiveWeightGivesNone) {
    ProjectRotation none = projectRotation({{"A", 0}, {"B", -1}});
    EXPECT_EQ(none.next(), std::nullopt);
    ProjectRotation empty = projectRotation({});
    EXPECT_EQ(empty.next(), std::nullopt);
}

TEST(NextTransitionDraft, FirstUsableHabitElseBreak) {
    Habit inactive = floatingHabit("inactive", 3);
    inactive.active = false;
    Habit deleted = floatingHabit("deleted", 4);
    deleted.deletedAt = 1;
    const Habit excluded = floatingHabit("walk", 10);
    const Habit fixed = fixedHabit("evening", "20:00", 15);

    // Inactive, deleted and excluded habits are passed over, which leaves the fixed one. It is
    // taken with its own 15 minutes, not the break length of 5, and it floats: no anchor, and a
    // start of 0 because no time is passed in.
    const BlockDraft habit = nextTransitionDraft({inactive, deleted, excluded, fixed}, {"walk"}, 5);
    EXPECT_EQ(habit.kind, "habit");
    EXPECT_EQ(habit.habitId, "evening");
    EXPECT_EQ(habit.plannedMinutes, 15);
    EXPECT_EQ(habit.plannedStart, 0);
    EXPECT_FALSE(habit.anchored);
    EXPECT_EQ(habit.anchorAt, std::nullopt);

    const BlockDraft rest = nextTransitionDraft({inactive, deleted, excluded}, {"walk"}, 7);
    EXPECT_EQ(rest.kind, "break");
    EXPECT_EQ(rest.label, "break");
    EXPECT_EQ(rest.plannedMinutes, 7);
    EXPECT_EQ(rest.habitId, std::nullopt);
}

TEST(DraftConstructors, RoundMinutesHalfUp) {
    // Halves are used because rounding to even would show: it would give 24 and 4 instead of 25
    // and 5.
    EXPECT_EQ(workDraft("A", 0, 24.5).plannedMinutes, 25);
    EXPECT_EQ(workDraft(std::nullopt, 0, 24.49).plannedMinutes, 24);
    EXPECT_EQ(breakDraft("break", 0, 4.5).plannedMinutes, 5);
    const BlockDraft tasks = workDraft(std::nullopt, 7, 25, tasksLabel);
    EXPECT_EQ(tasks.label, "tasks");
    EXPECT_EQ(tasks.plannedStart, 7);
}

TEST(DraftsToBlocks, CopiesDraftsAndNumbersThemInOrder) {
    BlockDraft lunch = breakDraft(lunchLabel, 5000, 45, true, 4000);
    lunch.overflow = true;
    BlockDraft task = workDraft(std::nullopt, 1000, 25);
    task.taskId = "t1";
    Habit walk = floatingHabit("walk", 10);
    // The drafts are not in time order: the habit at 2400000 stands before the task at 1000.
    // Numbers must follow the position in the list, and the ids show that the callback runs in
    // that same order.
    const std::vector<BlockDraft> drafts = {workDraft("A", 0, 40), habitDraft(walk, 2400000), task,
                                            lunch};
    int next = 0;
    const std::vector<Block> blocks = draftsToBlocks(
        drafts, "plan-1", [&] { return "id-" + std::to_string(next++); }, 777);

    ASSERT_EQ(blocks.size(), 4u);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        EXPECT_EQ(b.id, "id-" + std::to_string(i));
        EXPECT_EQ(b.sortOrder, static_cast<std::int64_t>(i));
        EXPECT_EQ(b.dayPlanId, "plan-1");
        EXPECT_EQ(b.createdAt, 777);
        EXPECT_EQ(b.updatedAt, 777);
        EXPECT_EQ(b.deletedAt, std::nullopt);
        EXPECT_EQ(b.status, "planned");
        EXPECT_EQ(b.actualStart, std::nullopt);
        EXPECT_EQ(b.actualEnd, std::nullopt);
        EXPECT_EQ(b.actualMinutes, std::nullopt);
        EXPECT_EQ(b.kind, drafts[i].kind);
        EXPECT_EQ(b.projectId, drafts[i].projectId);
        EXPECT_EQ(b.habitId, drafts[i].habitId);
        EXPECT_EQ(b.taskId, drafts[i].taskId);
        EXPECT_EQ(b.label, drafts[i].label);
        EXPECT_EQ(b.anchored, drafts[i].anchored);
        EXPECT_EQ(b.plannedStart, drafts[i].plannedStart);
        EXPECT_EQ(b.plannedMinutes, drafts[i].plannedMinutes);
    }
    // The anchor is not stored: the block keeps its start, not 4000.
    EXPECT_EQ(blocks[3].plannedStart, 5000);
}

class SessionMeasures : public ::testing::Test {
protected:
    static Block block(const std::string& status, std::int64_t minutes = 30) {
        Block b;
        b.status = status;
        b.plannedMinutes = minutes;
        return b;
    }
    static constexpr Instant start = 1'000'000'000;
    DayPlan plan = [] {
        DayPlan p;
        p.sessionStartedAt = start;
        p.sessionMinutes = 90;
        return p;
    }();
};

TEST_F(SessionMeasures, SessionLive) {
    const Instant gap = 30 * msPerMinute;
    Block done = block("done");
    done.actualEnd = start + 60 * msPerMinute;
    // The case with the deleted blocks sets now to the session start, well within the gap, so only
    // deletion can make the result false.
    Block deletedActive = block("active");
    deletedActive.deletedAt = 1;
    Block deletedPlanned = block("planned");
    deletedPlanned.deletedAt = 1;

    struct Case {
        const char* name;
        std::vector<Block> blocks;
        bool withPlan;
        Instant now;
        bool live;
    };
    // A running block keeps the session live even 300 minutes after the start. Otherwise it takes
    // a planned block and a last activity no more than 30 minutes ago, the limit included. That
    // activity is the latest of the session start, or 0 with no plan, and the blocks' actual ends:
    // done ends at start + 60 minutes, so the session is live up to start + 90.
    const std::vector<Case> cases = {
        {"active block, long away, no plan", {block("active")}, false, start + 10 * gap, true},
        {"planned, at the gap", {block("planned")}, true, start + gap, true},
        {"planned, past the gap", {block("planned")}, true, start + gap + 1, false},
        {"latest block end counts",
         {done, block("planned")},
         true,
         start + 60 * msPerMinute + gap,
         true},
        {"nothing planned", {done}, true, start + 60 * msPerMinute, false},
        {"deleted blocks do not count", {deletedActive, deletedPlanned}, true, start, false},
        {"no plan counts from 0", {block("planned")}, false, gap, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sessionLive(c.blocks, c.withPlan ? &plan : nullptr, c.now, 30), c.live) << c.name;
    }
}

TEST_F(SessionMeasures, RemainingPlannedMinutesCountsOnlyLivePlannedBlocks) {
    Block deleted = block("planned", 100);
    deleted.deletedAt = 1;
    EXPECT_EQ(remainingPlannedMinutes({block("planned", 40), block("done", 25), deleted,
                                       block("planned", 5), block("skipped", 9)}),
              45);
    EXPECT_EQ(remainingPlannedMinutes({}), 0);
}

TEST_F(SessionMeasures, SessionEndNeedsBothFields) {
    EXPECT_EQ(sessionEnd(&plan), start + 90 * msPerMinute);
    EXPECT_EQ(sessionEnd(nullptr), std::nullopt);
    DayPlan noLength = plan;
    noLength.sessionMinutes.reset();
    EXPECT_EQ(sessionEnd(&noLength), std::nullopt);
    DayPlan noStart = plan;
    noStart.sessionStartedAt.reset();
    EXPECT_EQ(sessionEnd(&noStart), std::nullopt);
}

TEST_F(SessionMeasures, SessionFocusMinutesCountsDoneWorkSinceTheStart) {
    const auto done = [](const std::string& kind, std::optional<Instant> actualStart,
                         std::optional<std::int64_t> minutes) {
        Block b = block("done");
        b.kind = kind;
        b.actualStart = actualStart;
        b.actualMinutes = minutes;
        return b;
    };
    Block deleted = done("work", start, 50);
    deleted.deletedAt = 1;
    Block skipped = done("work", start, 60);
    skipped.status = "skipped";
    // The session start is inclusive: 25 at the start and 30 one millisecond later make 55, while
    // the 40 one millisecond before it drops out. With no plan there is no lower bound, so the 40
    // comes back in and gives 95. The done block without recorded minutes adds nothing to either
    // sum.
    const std::vector<Block> blocks = {done("work", start, 25),
                                       done("work", start + 1, 30),
                                       done("work", start - 1, 40),
                                       done("habit", start, 10),
                                       done("work", start, std::nullopt),
                                       deleted,
                                       skipped};
    EXPECT_EQ(sessionFocusMinutes(blocks, &plan), 55);
    // Without a plan every done work block counts, one without a start too.
    EXPECT_EQ(sessionFocusMinutes(blocks, nullptr), 95);
    EXPECT_EQ(sessionFocusMinutes({done("work", std::nullopt, 12)}, nullptr), 12);
}

TEST_F(SessionMeasures, IsExtraBlock) {
    // A start exactly on the end already counts as extra, and one millisecond earlier does not.
    // Without a known end the answer is no.
    const Instant end = start + 90 * msPerMinute;
    Block b = block("planned");
    b.plannedStart = end;
    EXPECT_TRUE(isExtraBlock(b, end));
    EXPECT_FALSE(isExtraBlock(b, std::nullopt));
    b.plannedStart = end - 1;
    EXPECT_FALSE(isExtraBlock(b, end));
    b.plannedStart = end + 1;
    // Being pinned outweighs the late start: the same block would be extra if it floated.
    b.anchored = true;
    EXPECT_FALSE(isExtraBlock(b, end));
}

} // namespace
} // namespace qm
