#pragma once
// A block before it has an identity: what the planner produces and the plan
// editor works on until the user saves.

#include "model/time.h"
#include "model/records.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

inline constexpr char lunchLabel[] = "lunch";
inline constexpr char breakLabel[] = "break";
inline constexpr char tasksLabel[] = "tasks";

struct BlockDraft {
    std::string kind = "work"; // work | habit | break
    std::optional<std::string> projectId;
    std::optional<std::string> habitId;
    std::optional<std::string> taskId;
    std::string label;
    bool anchored = false;
    // The clock time it is pinned to; plannedStart may lie later when another
    // pinned block was in the way.
    std::optional<Instant> anchorAt;
    Instant plannedStart = 0;
    std::int64_t plannedMinutes = 0;
    bool overflow = false; // set only by reflowing
    bool operator==(const BlockDraft&) const = default;
};

BlockDraft workDraft(std::optional<std::string> projectId, Instant start, double minutes,
                     std::string label = "");
// Lasts the habit's defaultMinutes.
BlockDraft habitDraft(const Habit& habit, Instant start, bool anchored = false,
                      std::optional<Instant> anchorAt = std::nullopt);
BlockDraft breakDraft(std::string label, Instant start, double minutes, bool anchored = false,
                      std::optional<Instant> anchorAt = std::nullopt);

} // namespace qm
