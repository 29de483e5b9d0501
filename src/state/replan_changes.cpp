/*
 * Runs replanDay and copies each patch it returns into a SlotChange in the same order; storing the
 * changes is left to the caller.
 */
#include "state/replan_changes.h"

#include "planning/replanning.h"

namespace qm {

std::vector<SlotChange> replanChanges(const std::string& date, const std::vector<Block>& blocks,
                                      const std::vector<Habit>& habits, const Settings& settings,
                                      Instant now, std::optional<Instant> activeEndsAt) {
    std::vector<SlotChange> changes;
    for (const auto& patch : replanDay(date, blocks, habits, settings, now, activeEndsAt)) {
        // The braces fill SlotChange by position, so its field order matters.
        changes.push_back({patch.id, patch.plannedStart, patch.plannedMinutes, patch.sortOrder});
    }
    return changes;
}

} // namespace qm
