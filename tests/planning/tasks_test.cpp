/*
 * Pins down how tasks are ranked by urgency, ordered, queued for planning and picked for a nudge,
 * and when a review of parked thoughts is offered. Small builders make tasks and blocks that
 * differ only in the fields a case is about, and ids() reduces a result to names so that its order
 * can be compared directly. The stored urgency and the due date combine into an effective urgency.
 * Sorting, grouping, the quick-task list and the nudge rule depend on that value, so a change to
 * it shows up in several tests.
 */
#include "planning/parking.h"
#include "planning/tasks.h"
#include "scoped_time_zone.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace qm {
namespace {

// The defaults give an undated quick task of urgency soon, so a test spells out only what it
// changes. The title repeats the id.
Task task(std::string id, std::string urgency = "soon", std::optional<std::string> due = {},
          std::string size = "quick") {
    Task t;
    t.id = std::move(id);
    t.title = t.id;
    t.urgency = std::move(urgency);
    t.dueDate = std::move(due);
    t.size = std::move(size);
    return t;
}

std::vector<std::string> ids(const std::vector<Task>& tasks) {
    std::vector<std::string> out;
    for (const Task& t : tasks) {
        out.push_back(t.id);
    }
    return out;
}

using Ids = std::vector<std::string>;

struct UrgencyCase {
    const char* day;
    const char* urgency;
    std::optional<std::string> due;
    const char* expected;
};

using EffectiveUrgency = BerlinTime;

// A due date can raise urgency but not lower it: due today or earlier gives today, and up to 3
// days ahead turns later into soon, while 4 days ahead changes nothing. An empty urgency reads as
// soon and an empty due date as none. Days have to be counted on the calendar, because a clock
// change makes some of these spans an hour shorter or longer.
TEST_F(EffectiveUrgency, DueDatesRaiseUrgencyAcrossDaylightSavingChanges) {
    const UrgencyCase cases[] = {
        // 2025-03-28 + 3 days is 2025-03-31, across the spring-forward night.
        {"2025-03-28", "later", "2025-03-31", "soon"},
        {"2025-03-28", "later", "2025-04-01", "later"},
        {"2025-03-28", "later", "2025-03-28", "today"},
        {"2025-03-28", "soon", "2025-03-01", "today"},
        {"2025-03-28", "soon", "2025-03-30", "soon"},
        {"2025-03-28", "today", "2025-04-20", "today"},
        {"2025-03-28", "later", std::nullopt, "later"},
        {"2025-03-28", "", std::nullopt, "soon"},
        {"2025-03-28", "", "2025-03-27", "today"},
        {"2025-03-28", "later", "", "later"},
        // 2025-10-25 + 3 days is 2025-10-28, across the fall-back night.
        {"2025-10-25", "later", "2025-10-28", "soon"},
        {"2025-10-25", "later", "2025-10-29", "later"},
        {"2025-10-26", "later", "2025-10-26", "today"},
        // Month and year boundaries.
        {"2025-12-30", "later", "2026-01-02", "soon"},
        {"2025-12-30", "later", "2026-01-03", "later"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(effectiveUrgency(task("t", c.urgency, c.due), c.day), c.expected)
            << c.day << " " << c.urgency << " " << c.due.value_or("-");
    }
}

// Done, deleted and project tasks drop out, while an empty projectId counts as having no project.
TEST(SortedOneOffTasks, OnlyOpenOneOffTasks) {
    Task done = task("done");
    done.done = true;
    Task deleted = task("deleted");
    deleted.deletedAt = 3;
    Task ofProject = task("project");
    ofProject.projectId = "p1";
    Task emptyProject = task("emptyProject");
    emptyProject.projectId = "";
    EXPECT_EQ(ids(sortedOneOffTasks({done, deleted, ofProject, emptyProject, task("open")},
                                    "2025-06-10")),
              (Ids{"emptyProject", "open"}));
}

TEST(SortedOneOffTasks, ByUrgencyThenDueDateThenOrderThenCreation) {
    Task undatedLate = task("undated-order2", "soon");
    undatedLate.sortOrder = 2;
    Task undatedNewer = task("undated-order1-newer", "soon");
    undatedNewer.sortOrder = 1;
    undatedNewer.createdAt = 200;
    Task undatedOlder = task("undated-order1-older", "soon");
    undatedOlder.sortOrder = 1;
    undatedOlder.createdAt = 100;
    // The high sortOrder must not matter: due dates are compared before sortOrder, so this task
    // still precedes the undated ones with 1 and 2.
    Task dated = task("soon-due-12th", "soon", "2025-06-12");
    dated.sortOrder = 9;
    // Due exactly 3 days after the 10th, so it sorts and groups as soon although it is stored as
    // later.
    const Task laterSoonish = task("later-due-13th", "later", "2025-06-13");
    const Task later = task("later", "later");
    // Past its date, so it counts as today, and having a date puts it ahead of the undated today
    // task.
    Task overdue = task("overdue", "later", "2025-06-01");
    const Task today = task("today", "today");

    const std::vector<Task> all = {undatedLate,  later,   undatedNewer, dated,
                                   laterSoonish, overdue, today,        undatedOlder};
    EXPECT_EQ(ids(sortedOneOffTasks(all, "2025-06-10")),
              (Ids{"overdue", "today", "soon-due-12th", "later-due-13th", "undated-order1-older",
                   "undated-order1-newer", "undated-order2", "later"}));

    // Grouping keeps the sorted order inside each group: the three lists laid end to end repeat
    // the list expected above.
    const TaskGroups groups = groupTasksByUrgency(all, "2025-06-10");
    EXPECT_EQ(ids(groups.today), (Ids{"overdue", "today"}));
    EXPECT_EQ(ids(groups.soon), (Ids{"soon-due-12th", "later-due-13th", "undated-order1-older",
                                     "undated-order1-newer", "undated-order2"}));
    EXPECT_EQ(ids(groups.later), (Ids{"later"}));
}

Block blockFor(std::string taskId, std::string status) {
    Block b;
    b.kind = "work";
    b.taskId = std::move(taskId);
    b.status = std::move(status);
    return b;
}

// Due quick tasks share one item that carries the given minutes and no task id, while each due
// block task gets its own item with its id and 0 minutes. An active or done block takes its task
// out of the queue.
TEST(TasksFirstQueue, QuickTasksFirstThenUnusedBlockTasks) {
    const std::string day = "2025-06-10";
    const std::vector<Task> tasks = {
        task("q1", "today"),
        task("b1", "today", std::nullopt, "block"),
        task("q2", "soon", day), // due today
        task("b2", "later", "2025-06-09", "block"),
        task("b3", "soon", std::nullopt, "block"), // not due: never planned automatically
        task("q3", "later"),
    };
    const TaskQueueItem quick{TaskQueueKind::quickTasks, 25, ""};
    const TaskQueueItem b1{TaskQueueKind::task, 0, "b1"};
    const TaskQueueItem b2{TaskQueueKind::task, 0, "b2"};

    // Both due block tasks are listed in group order: b2 (due yesterday) first.
    EXPECT_EQ(tasksFirstQueue(tasks, day, 25), (std::vector<TaskQueueItem>{quick, b2, b1}));
    EXPECT_EQ(tasksFirstQueue(tasks, day, 25, {blockFor("b2", "done")}),
              (std::vector<TaskQueueItem>{quick, b1}));
    EXPECT_EQ(tasksFirstQueue(tasks, day, 25, {blockFor("b1", "active"), blockFor("b2", "done")}),
              (std::vector<TaskQueueItem>{quick}));
    // A skipped or deleted block gives its task back to the queue.
    Block deleted = blockFor("b1", "done");
    // With status done this block would use up b1; the deletion mark alone makes it not count.
    deleted.deletedAt = 4;
    EXPECT_EQ(tasksFirstQueue(tasks, day, 30, {blockFor("b2", "skipped"), deleted}),
              (std::vector<TaskQueueItem>{{TaskQueueKind::quickTasks, 30, ""}, b2, b1}));
}

// An undated quick task of urgency soon does not bring up the quick item, although quickTasksDue
// does list such tasks. A finished quick task does not count either.
TEST(TasksFirstQueue, NoQuickItemWithoutADueQuickTask) {
    const std::string day = "2025-06-10";
    Task doneQuick = task("q", "today");
    doneQuick.done = true;
    const std::vector<Task> tasks = {doneQuick, task("b", "today", std::nullopt, "block"),
                                     task("s", "soon")};
    EXPECT_EQ(tasksFirstQueue(tasks, day, 25),
              (std::vector<TaskQueueItem>{{TaskQueueKind::task, 0, "b"}}));
    EXPECT_TRUE(tasksFirstQueue({task("s", "soon")}, day, 25).empty());
}

// Both today and soon qualify here. The task due on the 12th is two days away, so it is raised to
// soon, and its date puts it ahead of the undated soon task.
TEST(QuickTasksDue, QuickTasksThatAreNotLaterInGroupOrder) {
    const std::string day = "2025-06-10";
    Task project = task("project", "today");
    project.projectId = "p";
    const std::vector<Task> tasks = {
        task("soon"),
        task("later", "later"),
        task("later-due-soon", "later", "2025-06-12"),
        task("block", "today", std::nullopt, "block"),
        task("today", "today"),
        project,
    };
    // An empty size reads as quick.
    Task unsized = task("unsized", "today");
    unsized.size = "";
    std::vector<Task> withUnsized = tasks;
    withUnsized.push_back(unsized);
    EXPECT_EQ(ids(quickTasksDue(withUnsized, day)),
              (Ids{"today", "unsized", "later-due-soon", "soon"}));
}

TEST(IsQuickTasksBlock, WorkBlockLabelledTasks) {
    Block b;
    b.kind = "work";
    b.label = "tasks";
    EXPECT_TRUE(isQuickTasksBlock(b));
    b.kind = "break";
    EXPECT_FALSE(isQuickTasksBlock(b));
    // The kind is valid again, so the empty label is the only reason left for a refusal.
    b.kind = "work";
    b.label = "";
    EXPECT_FALSE(isQuickTasksBlock(b));
}

using NeedsNudge = BerlinTime;

// Age is measured against now and urgency against day, which is why both are passed. An age of
// exactly 7 days is enough, and one millisecond less is not. Tasks that count as later are left
// alone.
TEST_F(NeedsNudge, OpenOneOffTasksUntouchedForTheNudgePeriod) {
    const std::string day = "2025-06-10";
    const Instant now = clockTimeOn(day, "10:00");
    const Instant weekAgo = now - 7 * msPerDay;
    // Takes the task by value, so the times are stamped on a copy and the caller's task stays as
    // it was.
    auto aged = [&](Task t, Instant created, Instant updated) {
        t.createdAt = created;
        t.updatedAt = updated;
        return t;
    };
    Task done = task("done");
    done.done = true;
    Task ofProject = task("project");
    ofProject.projectId = "p";

    EXPECT_TRUE(needsNudge(aged(task("soon"), weekAgo, weekAgo), now, 7, day));
    EXPECT_TRUE(needsNudge(aged(task("today", "today"), weekAgo, weekAgo), now, 7, day));
    EXPECT_FALSE(needsNudge(aged(task("soon"), weekAgo + 1, weekAgo + 1), now, 7, day));
    EXPECT_FALSE(needsNudge(aged(task("later", "later"), weekAgo, weekAgo), now, 7, day));
    // Two days before its due date this task counts as soon, which makes it eligible.
    EXPECT_TRUE(
        needsNudge(aged(task("later-due", "later", "2025-06-12"), weekAgo, weekAgo), now, 7, day));
    // An edit silences the nudge for another period.
    EXPECT_FALSE(needsNudge(aged(task("edited"), weekAgo - msPerDay, now - msPerDay), now, 7, day));
    EXPECT_FALSE(needsNudge(aged(done, weekAgo, weekAgo), now, 7, day));
    EXPECT_FALSE(needsNudge(aged(ofProject, weekAgo, weekAgo), now, 7, day));
    // The period may be a fraction of a day: 12 hours since creation meet 0.5 exactly.
    EXPECT_TRUE(needsNudge(aged(task("half-day"), now - msPerDay / 2, 0), now, 0.5, day));
}

TEST_F(NeedsNudge, CountsElapsedTimeNotCalendarDays) {
    // Seven calendar days across the spring-forward night are an hour short of 7 × 24 h.
    Task t = task("soon");
    // 10:00 on 26 March is 09:00 UTC, but 10:00 on 2 April is 08:00 UTC, so only 167 hours have
    // passed. At 11:00 it is the full 168.
    t.createdAt = t.updatedAt = clockTimeOn("2025-03-26", "10:00");
    EXPECT_FALSE(needsNudge(t, clockTimeOn("2025-04-02", "10:00"), 7, "2025-04-02"));
    EXPECT_TRUE(needsNudge(t, clockTimeOn("2025-04-02", "11:00"), 7, "2025-04-02"));
}

// A missing setting counts as on, yet with no parked thoughts there is nothing to offer.
TEST(ParkingReview, OfferedWhenTheFlagIsOnAndThoughtsAreParked) {
    EXPECT_TRUE(offersParkingReview(Json::object(), 1));
    EXPECT_FALSE(offersParkingReview(Json::object(), 0));
    EXPECT_FALSE(offersParkingReview(Json{{"parkingReviewAtTransitions", false}}, 3));
    EXPECT_TRUE(offersParkingReview(Json{{"parkingReviewAtTransitions", true}}, 3));
    // A stored value that is not a boolean falls back to the flag's default (on).
    EXPECT_TRUE(offersParkingReview(Json{{"parkingReviewAtTransitions", "no"}}, 3));
}

// Ranks grow as urgency drops. Empty stored strings read as soon and quick.
TEST(UrgencyHelpers, RanksAndStoredDefaults) {
    EXPECT_EQ(urgencyRank("today"), 0);
    EXPECT_EQ(urgencyRank("soon"), 1);
    EXPECT_EQ(urgencyRank("later"), 2);
    Task blank = task("t", "");
    blank.size = "";
    EXPECT_EQ(taskUrgency(blank), "soon");
    EXPECT_EQ(taskSize(blank), "quick");
}

} // namespace
} // namespace qm
