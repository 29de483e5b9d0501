#pragma once
// Keeps the rest of the day flowing after plans drift: floating blocks follow
// one another without gaps, pinned ones (lunch, fixed-time habits) stay at
// their clock times.

#include "model/time.h"
#include "model/records.h"
#include "model/settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm {

struct ReflowItem {
    std::string id; // any key the caller uses to match results back
    std::string kind = "work";
    bool anchored = false;
    std::optional<Instant> anchorAt;
    std::int64_t plannedMinutes = 0;
    bool operator==(const ReflowItem&) const = default;
};

struct ReflowResult {
    std::string id;
    Instant plannedStart = 0;
    std::int64_t plannedMinutes = 0;
    bool overflow = false; // a floating item starting at or after endsAt
    bool operator==(const ReflowResult&) const = default;
};

// The new start, length and position of one planned block.
struct SlotChange {
    std::string id;
    Instant plannedStart = 0;
    std::int64_t plannedMinutes = 0;
    std::int64_t sortOrder = 0;
    bool operator==(const SlotChange&) const = default;
};

using HabitsById = std::unordered_map<std::string, Habit>;
HabitsById indexHabits(const std::vector<Habit>& habits);

// Results in placement order. Floating items keep their order and length,
// except that a work item may be cut to end exactly at the next anchor.
std::vector<ReflowResult> reflowBlocks(const std::vector<ReflowItem>& items, Instant from,
                                       Instant endsAt, double minWorkMinutes);

// The clock time an anchored block is pinned to, recomputed from the current
// habit and settings; none for a floating block. A malformed fixedTime or
// lunchStart keeps the block's own plannedStart.
std::optional<Instant> anchorTimeOf(const Block& block, const HabitsById& habits,
                                    const Settings& settings, const std::string& day);

// Changes only for the planned blocks whose start, length or position changes.
std::vector<SlotChange> replanDay(const std::string& date, const std::vector<Block>& blocks,
                                  const std::vector<Habit>& habits, const Settings& settings,
                                  Instant now, std::optional<Instant> activeEndsAt);

} // namespace qm
