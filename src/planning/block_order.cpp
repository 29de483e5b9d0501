/*
 * Filters and sorts copies, leaving the caller's blocks untouched. The functions build on each
 * other: live blocks in order, then the planned ones, then the first of those.
 */
#include "planning/block_order.h"

#include <algorithm>
#include <iterator>

namespace qm {

std::vector<Block> orderedBlocks(const std::vector<Block>& blocks) {
    std::vector<Block> live;
    live.reserve(blocks.size());
    std::copy_if(blocks.begin(), blocks.end(), std::back_inserter(live),
                 [](const Block& b) { return !b.deletedAt; });
    // Stability keeps full ties in input order. Blocks with sortOrder 1 at 10:00, 1 at 9:00 and 0
    // at 11:00 come out as 11:00, 9:00, 10:00.
    std::stable_sort(live.begin(), live.end(), [](const Block& a, const Block& b) {
        if (a.sortOrder != b.sortOrder) {
            return a.sortOrder < b.sortOrder;
        }
        return a.plannedStart < b.plannedStart;
    });
    return live;
}

std::vector<Block> plannedBlocks(const std::vector<Block>& blocks) {
    std::vector<Block> ordered = orderedBlocks(blocks);
    std::erase_if(ordered, [](const Block& b) { return b.status != "planned"; });
    return ordered;
}

std::optional<Block> nextPlannedBlock(const std::vector<Block>& blocks) {
    std::vector<Block> planned = plannedBlocks(blocks);
    if (planned.empty()) {
        return std::nullopt;
    }
    return std::move(planned.front());
}

} // namespace qm
