/*
 * Derives task lists from stored tasks and a given day, without changing the input or reading a
 * clock. Effective urgency is the base for the rest: it sets the sort rank, the group and whether
 * a task can be nudged. Grouping builds on the sorted list, and the session queue builds on the
 * today group, so all of them share one order.
 */
#include "planning/tasks.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

namespace qm {

namespace {

// An absent project id and an empty one both mean no project.
bool isOneOff(const Task& task) {
    return !task.projectId || task.projectId->empty();
}

bool hasDueDate(const Task& task) {
    return task.dueDate && !task.dueDate->empty();
}

} // namespace

std::string taskUrgency(const Task& task) {
    return task.urgency.empty() ? std::string("soon") : task.urgency;
}

std::string taskSize(const Task& task) {
    return task.size.empty() ? std::string("quick") : task.size;
}

int urgencyRank(const std::string& urgency) {
    if (urgency == "today") {
        return 0;
    }
    if (urgency == "soon") {
        return 1;
    }
    return 2;
}

bool isOpenTask(const Task& task) {
    return !task.done && !task.deletedAt;
}

// Dates are compared as text, which matches calendar order as long as keys are zero-padded
// year-month-day. For day 2025-03-10, a "later" task due 2025-03-13 becomes "soon", while one due
// 2025-03-14 stays "later". Overdue tasks count as "today", and a distant due date does not lower
// the task's own urgency.
std::string effectiveUrgency(const Task& task, const std::string& day) {
    const std::string own = taskUrgency(task);
    if (!hasDueDate(task)) {
        return own;
    }
    if (*task.dueDate <= day) {
        return "today";
    }
    if (own == "later" && *task.dueDate <= addDays(day, 3)) {
        return "soon";
    }
    return own;
}

std::vector<Task> sortedOneOffTasks(const std::vector<Task>& tasks, const std::string& day) {
    // The rank and due date are worked out once per task rather than in every comparison. The
    // pointers refer into the caller's vector, which stays unchanged here, so tasks are copied
    // only after sorting.
    struct Keyed {
        int rank;
        std::string due;
        const Task* task;
    };
    std::vector<Keyed> keyed;
    for (const Task& task : tasks) {
        if (isOpenTask(task) && isOneOff(task)) {
            // Undated tasks sort after every dated one.
            keyed.push_back({urgencyRank(effectiveUrgency(task, day)),
                             hasDueDate(task) ? *task.dueDate : std::string("9999"), &task});
        }
    }
    // Stable, so tasks equal on all four keys keep their input order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.rank, a.due, a.task->sortOrder, a.task->createdAt) <
               std::tie(b.rank, b.due, b.task->sortOrder, b.task->createdAt);
    });
    std::vector<Task> sorted;
    sorted.reserve(keyed.size());
    for (const Keyed& k : keyed) {
        sorted.push_back(*k.task);
    }
    return sorted;
}

TaskGroups groupTasksByUrgency(const std::vector<Task>& tasks, const std::string& day) {
    TaskGroups groups;
    for (Task& task : sortedOneOffTasks(tasks, day)) {
        // Read before the task is moved from below. An unknown urgency ends up in the later group,
        // which agrees with its rank of 2.
        const std::string urgency = effectiveUrgency(task, day);
        auto& group = urgency == "today"  ? groups.today
                      : urgency == "soon" ? groups.soon
                                          : groups.later;
        group.push_back(std::move(task));
    }
    return groups;
}

std::vector<TaskQueueItem> tasksFirstQueue(const std::vector<Task>& tasks, const std::string& day,
                                           double quickTasksMinutes,
                                           const std::vector<Block>& usedBlocks) {
    const std::vector<Task> due = groupTasksByUrgency(tasks, day).today;
    std::set<std::string> used;
    for (const Block& b : usedBlocks) {
        // A skipped or deleted block does not use up its task, so that task is offered again.
        if (b.taskId && b.status != "skipped" && !b.deletedAt) {
            used.insert(*b.taskId);
        }
    }
    std::vector<TaskQueueItem> queue;
    // However many quick tasks are due today, they share a single entry.
    if (std::any_of(due.begin(), due.end(), [](const Task& t) { return taskSize(t) == "quick"; })) {
        queue.push_back({TaskQueueKind::quickTasks, quickTasksMinutes, {}});
    }
    for (const Task& task : due) {
        // The entry gets 0 minutes because the length field applies to quick tasks alone. Sizes
        // other than "quick" and "block" produce no entry.
        if (taskSize(task) == "block" && !used.contains(task.id)) {
            queue.push_back({TaskQueueKind::task, 0, task.id});
        }
    }
    return queue;
}

// Wider than the check in tasksFirstQueue: a "soon" task is listed here too, though it does not by
// itself put the quick-tasks entry in the queue.
std::vector<Task> quickTasksDue(const std::vector<Task>& tasks, const std::string& day) {
    std::vector<Task> due = sortedOneOffTasks(tasks, day);
    std::erase_if(due, [&](const Task& t) {
        return taskSize(t) != "quick" || effectiveUrgency(t, day) == "later";
    });
    return due;
}

bool isQuickTasksBlock(const Block& block) {
    return block.kind == "work" && block.label == "tasks";
}

bool needsNudge(const Task& task, Instant now, double nudgeDays, const std::string& day) {
    if (!isOpenTask(task) || !isOneOff(task) || effectiveUrgency(task, day) == "later") {
        return false;
    }
    // Counts from the later of creation and last update, in milliseconds. With nudgeDays 3, a task
    // is nudged from exactly three full days on; fractions of a day work as well.
    const Instant touched = std::max(task.createdAt, task.updatedAt);
    return static_cast<double>(now - touched) >= nudgeDays * static_cast<double>(msPerDay);
}

} // namespace qm
