/*
 * Fills in drafts for work, habits and breaks, setting the fields that kind needs and leaving the
 * others at their defaults.
 */
#include "planning/block_draft.h"

#include <utility>

namespace qm {

BlockDraft workDraft(std::optional<std::string> projectId, Instant start, double minutes,
                     std::string label) {
    BlockDraft d;
    d.kind = "work";
    d.projectId = std::move(projectId);
    d.label = std::move(label);
    d.plannedStart = start;
    // A draft holds whole minutes, so a fractional length is rounded here.
    d.plannedMinutes = roundHalfUp(minutes);
    return d;
}

BlockDraft habitDraft(const Habit& habit, Instant start, bool anchored,
                      std::optional<Instant> anchorAt) {
    BlockDraft d;
    d.kind = "habit";
    d.habitId = habit.id;
    // Both anchor values are copied as given; keeping them consistent is up to the caller.
    d.anchored = anchored;
    d.anchorAt = anchorAt;
    d.plannedStart = start;
    d.plannedMinutes = habit.defaultMinutes;
    return d;
}

BlockDraft breakDraft(std::string label, Instant start, double minutes, bool anchored,
                      std::optional<Instant> anchorAt) {
    BlockDraft d;
    d.kind = "break";
    d.label = std::move(label);
    d.anchored = anchored;
    d.anchorAt = anchorAt;
    d.plannedStart = start;
    d.plannedMinutes = roundHalfUp(minutes);
    return d;
}

} // namespace qm
