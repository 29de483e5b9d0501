#pragma once
// The order in which a day's blocks are listed everywhere.

#include "model/records.h"

#include <optional>
#include <vector>

namespace qm {

// Live blocks by sortOrder, then plannedStart; full ties keep their input order.
std::vector<Block> orderedBlocks(const std::vector<Block>& blocks);
// orderedBlocks restricted to status "planned".
std::vector<Block> plannedBlocks(const std::vector<Block>& blocks);
std::optional<Block> nextPlannedBlock(const std::vector<Block>& blocks);

} // namespace qm
