/*
 * Chooses title, icon and colour through a chain of early returns: the kind first, then the label
 * or linked record, so the order of the checks decides which wins. A linked record that is not
 * found leads to a generic text instead of an error.
 */
#include "planning/block_display.h"

#include <algorithm>

namespace qm {

namespace {

// The result points into the caller's span and is valid only as long as those records are.
template <typename Record>
const Record* findById(std::span<const Record> records, const std::optional<std::string>& id) {
    if (!id) {
        return nullptr;
    }
    const auto it =
        std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.id == *id; });
    return it == records.end() ? nullptr : &*it;
}

} // namespace

BlockDisplay blockDisplay(const Block& block, const BlockDisplayContext& context,
                          const MessageLookup& t) {
    if (block.kind == "work") {
        if (block.label == "tasks") {
            return {t("blocks.quickTasks", {}), "\u2705", taskBlockColour};
        }
        // A task id wins over a project id, even when its task is not found.
        if (block.taskId) {
            const Task* task = findById(context.tasks, block.taskId);
            return {task ? task->title : t("blocks.task", {}), "\U0001F4CC", taskBlockColour};
        }
        if (const Project* project = findById(context.projects, block.projectId)) {
            return {project->name, project->icon, project->colour};
        }
        return {t("blocks.openFocus", {}), "\U0001F3AF", "--qm-coral"};
    }
    if (block.kind == "habit") {
        const Habit* habit = findById(context.habits, block.habitId);
        const std::string icon = habit && !habit->icon.empty() ? habit->icon : "\U0001F331";
        return {habit ? habit->name : t("blocks.habit", {}), icon, "--qm-teal"};
    }
    if (block.label == "lunch") {
        return {t("blocks.lunch", {}), "\U0001F96A", "--qm-sun"};
    }
    // Kinds other than work and habit end up here; an unknown label becomes the title unchanged.
    if (block.label == "break" || block.label.empty()) {
        return {t("blocks.break", {}), "\u2615", "--qm-sun"};
    }
    return {block.label, "\u2615", "--qm-sun"};
}

} // namespace qm
