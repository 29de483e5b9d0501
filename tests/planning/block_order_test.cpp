/*
 * Checks how blocks are sorted and filtered, comparing ids so that a failure shows the order
 * directly. Deleted blocks drop out of both lists, and plannedBlocks also drops other statuses
 * before nextPlannedBlock takes the first.
 */
#include "planning/block_order.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qm {
namespace {

Block block(std::string id, std::int64_t sortOrder, Instant start, std::string status = "planned") {
    Block b;
    b.id = std::move(id);
    b.sortOrder = sortOrder;
    b.plannedStart = start;
    b.status = std::move(status);
    return b;
}

std::vector<std::string> ids(const std::vector<Block>& blocks) {
    std::vector<std::string> out;
    for (const Block& b : blocks) {
        out.push_back(b.id);
    }
    return out;
}

using Ids = std::vector<std::string>;

TEST(OrderedBlocks, SortOrderFirstThenPlannedStartThenInputOrder) {
    // Sort order 0 would put this block first if deletion were ignored.
    Block deleted = block("gone", 0, 0);
    deleted.deletedAt = 5;
    // Sort order outranks start time: s2-late (2, 900) precedes s3-early (3, 100). The ties share
    // (4, 500), so input order decides.
    const std::vector<Block> blocks = {
        block("s3-early", 3, 100), block("s2-late", 2, 900),  deleted,
        block("tieA", 4, 500),     block("s4-early", 4, 200), block("tieB", 4, 500),
    };
    EXPECT_EQ(ids(orderedBlocks(blocks)), (Ids{"s2-late", "s3-early", "s4-early", "tieA", "tieB"}));
    EXPECT_TRUE(orderedBlocks({}).empty());
}

TEST(PlannedBlocks, KeepOnlyPlannedBlocksInOrder) {
    Block deletedPlanned = block("gone", 0, 0);
    deletedPlanned.deletedAt = 1;
    // Skip, done and active would all sort ahead of b, so a missed status check changes the
    // answer.
    const std::vector<Block> blocks = {
        block("c", 3, 0),  block("done", 1, 0, "done"),
        deletedPlanned,    block("active", 2, 0, "active"),
        block("b", 2, 10), block("skip", 0, 0, "skipped"),
    };
    EXPECT_EQ(ids(plannedBlocks(blocks)), (Ids{"b", "c"}));
    ASSERT_TRUE(nextPlannedBlock(blocks));
    EXPECT_EQ(nextPlannedBlock(blocks)->id, "b");
}

TEST(PlannedBlocks, NoNextBlockWhenNothingIsPlanned) {
    EXPECT_FALSE(nextPlannedBlock({}));
    EXPECT_FALSE(nextPlannedBlock({block("a", 0, 0, "done"), block("b", 1, 0, "skipped")}));
}

} // namespace
} // namespace qm
