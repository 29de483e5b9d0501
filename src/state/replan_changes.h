#pragma once
// The reflow of the day as plain slot changes. Kept apart because the planner's
// patch type and the block repository's patch type share a name and cannot
// meet in one file.

#include "planning/time.h"
#include "storage/records.h"
#include "storage/settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct SlotChange {
    std::string id;
    Instant plannedStart = 0;
    std::int64_t plannedMinutes = 0;
    std::int64_t sortOrder = 0;
};

std::vector<SlotChange> replanChanges(const std::string& date, const std::vector<Block>& blocks,
                                      const std::vector<Habit>& habits, const Settings& settings,
                                      Instant now, std::optional<Instant> activeEndsAt);

} // namespace qm
