#pragma once
// Rules for one-off tasks (tasks without a project): effective urgency, listing
// order, what goes first into a session, and when an untouched task is nudged.

#include "model/time.h"
#include "model/records.h"

#include <array>
#include <string>
#include <vector>

namespace qm {

// Selectors list urgencies in this order; the index is the rank.
inline constexpr std::array<const char*, 3> urgencyOrder = {"today", "soon", "later"};

// The stored urgency, an empty one read as "soon".
std::string taskUrgency(const Task& task);
// The stored size, an empty one read as "quick".
std::string taskSize(const Task& task);
// 0 for today, 1 for soon, 2 for later (and anything unknown).
int urgencyRank(const std::string& urgency);

bool isOpenTask(const Task& task);
// A due date raises urgency: due on or before `day` is "today"; a "later" task
// due within three days is "soon".
std::string effectiveUrgency(const Task& task, const std::string& day);
// Open one-off tasks by effective urgency, due date (undated last), sortOrder,
// createdAt.
std::vector<Task> sortedOneOffTasks(const std::vector<Task>& tasks, const std::string& day);

struct TaskGroups {
    std::vector<Task> today;
    std::vector<Task> soon;
    std::vector<Task> later;
};
TaskGroups groupTasksByUrgency(const std::vector<Task>& tasks, const std::string& day);

enum class TaskQueueKind { quickTasks, task };

// One entry of the planner's tasks-first queue.
struct TaskQueueItem {
    TaskQueueKind kind = TaskQueueKind::task;
    double minutes = 0; // quickTasks only
    std::string taskId; // task only
    bool operator==(const TaskQueueItem&) const = default;
};

// What a new session does first: one quick-tasks item when a quick task is due
// today, then one item per block-sized task due today whose block has not
// already run (`usedBlocks`: the day's blocks that are no longer planned).
std::vector<TaskQueueItem> tasksFirstQueue(const std::vector<Task>& tasks, const std::string& day,
                                           double quickTasksMinutes,
                                           const std::vector<Block>& usedBlocks = {});

// The quick tasks the quick-tasks block lists, in group order.
std::vector<Task> quickTasksDue(const std::vector<Task>& tasks, const std::string& day);

bool isQuickTasksBlock(const Block& block);

// An open one-off task that is not "later" and untouched for nudgeDays days.
bool needsNudge(const Task& task, Instant now, double nudgeDays, const std::string& day);

} // namespace qm
