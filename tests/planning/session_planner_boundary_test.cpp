// A session exactly as long as what fits in it keeps its last minute, wherever
// within a minute it starts: the session is counted from the rounded-up start.

#include "planning/session_planner.h"
#include "model/time.h"
#include "scoped_time_zone.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

Habit walk() {
    Habit h;
    h.id = "walk";
    h.name = "Walk";
    h.type = "floating";
    h.defaultMinutes = 10;
    return h;
}

TEST(SessionPlannerBoundary, TenMinutesHoldATenMinuteHabitFromAnyStartWithinTheMinute) {
    ScopedTimeZone zone{"Europe/Berlin"};
    const Instant nine = clockTimeOn("2025-06-02", "09:00");
    PlanRequest request;
    request.minutes = 10;
    request.workMinutes = 40;
    request.settings.lunchEnabled = false;
    request.settings.minWorkMinutes = 15;
    request.focusProjects = {{"A", 1}};
    request.tasksFirst = {{TaskQueueKind::quickTasks, 15, ""}};
    request.habits = {walk()};

    const std::pair<Instant, const char*> starts[] = {
        {nine, "09:00"},
        {nine + 1, "09:01"},
        {nine + 20'000, "09:01"},
        {nine + 59'999, "09:01"},
    };
    for (const auto& [start, clock] : starts) {
        request.start = start;
        const auto drafts = planSession(request);
        ASSERT_EQ(drafts.size(), 1u) << start - nine << " ms past nine";
        EXPECT_EQ(drafts[0].habitId, "walk");
        EXPECT_EQ(drafts[0].plannedMinutes, 10);
        EXPECT_EQ(formatClock(drafts[0].plannedStart), clock);
    }

    // A minute less, or the habit already done: nothing fits, by the rules.
    request.start = nine + 20'000;
    request.minutes = 9;
    EXPECT_TRUE(planSession(request).empty());
    request.minutes = 10;
    request.doneHabitIds = {"walk"};
    EXPECT_TRUE(planSession(request).empty());
}

} // namespace
} // namespace qm
