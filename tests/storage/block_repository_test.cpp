/*
 * Checks how blocks are written, patched, listed, removed and searched, against a real database.
 * Most tests insert blocks through the repository and read them back the same way; where the
 * stored form matters they look at the raw column instead. Removal marks a block as deleted, which
 * hides it from the lists and from findActive, although get still returns it. The timer is a JSON
 * column with its own getter and setter, kept apart from the ordinary update. Tests that check
 * time stamps move the clock forward first, so a new stamp differs from the old one.
 */
#include "recording_connection.h"
#include "storage_fixture.h"

#include <gmock/gmock.h>

namespace qm {
namespace {

using test::startInstant;
using ::testing::ElementsAre;

class BlockRepositoryTest : public test::StorageTest {
protected:
    // Fills a valid block whose label repeats its id. The stamps 111 and 222 are far from the test
    // clock, so a repository that put its own times on insert would be noticed.
    Block block(const std::string& id, const std::string& planId, std::int64_t sortOrder,
                Instant plannedStart, const std::string& status = "planned") {
        Block b;
        b.id = id;
        b.createdAt = 111;
        b.updatedAt = 222;
        b.dayPlanId = planId;
        b.kind = "work";
        b.projectId = "p1";
        b.label = id;
        b.plannedStart = plannedStart;
        b.plannedMinutes = 25;
        b.sortOrder = sortOrder;
        b.status = status;
        return b;
    }

    static std::vector<std::string> ids(const std::vector<Block>& blocks) {
        std::vector<std::string> out;
        for (const auto& b : blocks) {
            out.push_back(b.id);
        }
        return out;
    }
};

TEST_F(BlockRepositoryTest, InsertManyStoresTheRecordsAsGiven) {
    // Sets the optional fields that the second block leaves empty, so both the filled and the
    // empty form make the round trip.
    Block full = block("b1", "plan", 0, 1000);
    full.kind = "habit";
    full.projectId = std::nullopt;
    full.habitId = "h1";
    full.taskId = "t1";
    full.anchored = true;
    full.actualStart = 1100;
    full.actualEnd = 2600;
    full.actualMinutes = 25;
    full.status = "done";
    Block plain = block("b2", "plan", 1, 3000);
    plain.kind = "break";
    repos.blocks.insertMany({full, plain});

    EXPECT_EQ(repos.blocks.get("b1"), full);
    EXPECT_EQ(repos.blocks.get("b2"), plain);
    const auto stored = row("blocks", "b1");
    // Booleans are kept as the integers 1 and 0, and a block without a timer holds NULL.
    EXPECT_EQ(stored.at("anchored"), SqlValue{std::int64_t{1}});
    EXPECT_EQ(stored.at("timer"), SqlValue{nullptr});
    EXPECT_EQ(stored.at("created_at"), SqlValue{std::int64_t{111}});
    EXPECT_EQ(row("blocks", "b2").at("anchored"), SqlValue{std::int64_t{0}});
    EXPECT_EQ(repos.blocks.get("missing"), std::nullopt);
}

TEST_F(BlockRepositoryTest, AFailingInsertKeepsTheBlocksBeforeIt) {
    Block bad = block("b2", "plan", 1, 0);
    // The storage refuses this kind, so the second of three inserts fails. b1 stays and b3 is
    // never reached: insertMany alone is not all or nothing.
    bad.kind = "nap";
    EXPECT_THROW(
        repos.blocks.insertMany({block("b1", "plan", 0, 0), bad, block("b3", "plan", 2, 0)}),
        StorageError);
    EXPECT_THAT(ids(repos.blocks.listByPlan("plan")), ElementsAre("b1"));
}

TEST_F(BlockRepositoryTest, ListByPlanOrdersBySortOrderThenPlannedStart) {
    // Sort order decides first, so a leads with 0 despite its late start of 900. b and c share 1,
    // and the start breaks the tie: 100 before 500. The removed block would have come before them
    // all.
    repos.blocks.insertMany({block("c", "plan", 1, 500), block("a", "plan", 0, 900),
                             block("b", "plan", 1, 100), block("x", "other", 0, 0),
                             block("gone", "plan", 0, 0)});
    repos.blocks.remove("gone");
    EXPECT_THAT(ids(repos.blocks.listByPlan("plan")), ElementsAre("a", "b", "c"));
}

TEST_F(BlockRepositoryTest, ListByPlansSpansPlansAndSkipsTheQueryForNoPlans) {
    repos.blocks.insertMany({block("p1-b", "p1", 1, 0), block("p2-a", "p2", 0, 0),
                             block("p3-a", "p3", 0, 0), block("p1-c", "p1", 2, 0)});
    // Sort order runs across the plans, 0 then 1 then 2, so p2's block comes first and the result
    // is not grouped by plan.
    EXPECT_THAT(ids(repos.blocks.listByPlans({"p1", "p2"})), ElementsAre("p2-a", "p1-b", "p1-c"));

    // Wraps the same connection and notes the statements passing through, which shows that an
    // empty list of plans never reaches the database.
    auto recording = std::make_shared<test::RecordingConnection>(conn);
    Repositories watched(recording, options);
    EXPECT_TRUE(watched.blocks.listByPlans({}).empty());
    EXPECT_TRUE(recording->statements.empty());
}

TEST_F(BlockRepositoryTest, UpdateWritesThePatchButNeverThePlanOrTimer) {
    repos.blocks.insertMany({block("b", "plan", 0, 1000)});
    // Stored before the update, so that a patch which also wrote the timer column would be caught.
    repos.blocks.setTimer("b", Json{{"state", "running"}});
    advance(90);
    // A field left out of the patch keeps its value, as label does. A field given as an empty
    // optional is cleared, which is how projectId goes from p1 to nothing.
    repos.blocks.update("b", {.projectId = std::optional<std::string>(),
                              .taskId = "t9",
                              .anchored = true,
                              .actualStart = startInstant,
                              .actualMinutes = std::optional<std::int64_t>(),
                              .status = "active"});
    const auto got = repos.blocks.get("b").value();
    EXPECT_EQ(got.projectId, std::nullopt);
    EXPECT_EQ(got.taskId, "t9");
    EXPECT_TRUE(got.anchored);
    EXPECT_EQ(got.actualStart, startInstant);
    EXPECT_EQ(got.status, "active");
    EXPECT_EQ(got.dayPlanId, "plan");
    EXPECT_EQ(got.label, "b");
    EXPECT_EQ(got.updatedAt, startInstant + 90);
    EXPECT_EQ(repos.blocks.getTimer("b"), Json({{"state", "running"}}));
}

TEST_F(BlockRepositoryTest, RemovePendingDeletesOnlyThePlansUnstartedBlocks) {
    repos.blocks.insertMany({block("done", "plan", 0, 0, "done"),
                             block("active", "plan", 1, 0, "active"),
                             block("skipped", "plan", 2, 0, "skipped"), block("next", "plan", 3, 0),
                             block("later", "plan", 4, 0), block("other", "other", 0, 0)});
    advance(42);
    // Takes the two blocks still planned, next and later. Started, finished and skipped ones stay
    // as the record of the day, and so does the other plan's block, although it is planned too.
    repos.blocks.removePending("plan");
    EXPECT_THAT(ids(repos.blocks.listByPlan("plan")), ElementsAre("done", "active", "skipped"));
    EXPECT_THAT(ids(repos.blocks.listByPlan("other")), ElementsAre("other"));
    EXPECT_EQ(repos.blocks.get("next")->deletedAt, startInstant + 42);
    EXPECT_EQ(repos.blocks.get("next")->updatedAt, startInstant + 42);
}

TEST_F(BlockRepositoryTest, TimerRoundTripsAsCompactJsonAndUnreadableMeansNone) {
    repos.blocks.insertMany({block("b", "plan", 0, 0)});
    // A block without a timer and a block that does not exist give the same answer, so callers
    // cannot tell them apart here.
    EXPECT_EQ(repos.blocks.getTimer("b"), std::nullopt);
    EXPECT_EQ(repos.blocks.getTimer("missing"), std::nullopt);

    const Json timer = {
        {"startedAt", startInstant}, {"pausedMs", 0}, {"extensions", Json::array()}};
    advance(5);
    repos.blocks.setTimer("b", timer);
    // dump() without arguments writes no spaces or line breaks, and the column must match that
    // text exactly.
    EXPECT_EQ(row("blocks", "b").at("timer"), SqlValue{timer.dump()});
    EXPECT_EQ(row("blocks", "b").at("updated_at"), SqlValue{startInstant + 5});
    EXPECT_EQ(repos.blocks.getTimer("b"), timer);
    // Member order survives the round trip.
    EXPECT_EQ(repos.blocks.getTimer("b")->begin().key(), "startedAt");

    // Written straight to the column, since setTimer would always store valid JSON. The damaged
    // text reads as no timer and does not throw.
    setColumn("blocks", "b", "timer", std::string("{not json"));
    EXPECT_EQ(repos.blocks.getTimer("b"), std::nullopt);

    advance(5);
    repos.blocks.setTimer("b", std::nullopt);
    EXPECT_EQ(row("blocks", "b").at("timer"), SqlValue{nullptr});
    EXPECT_EQ(row("blocks", "b").at("updated_at"), SqlValue{startInstant + 10});
    // A JSON null also clears the column; it must not be stored as the text "null".
    repos.blocks.setTimer("b", Json());
    EXPECT_EQ(row("blocks", "b").at("timer"), SqlValue{nullptr});
}

TEST_F(BlockRepositoryTest, FindActivePicksTheLatestStartAcrossDays) {
    EXPECT_EQ(repos.blocks.findActive(), std::nullopt);
    // Yesterday's block has the later start, 5000 against 3000, so the start decides and not the
    // plan or the order of insertion. The deleted block at 9000 and the finished one at 8000 would
    // both win if they were not filtered out.
    Block yesterday = block("yesterday", "plan-1", 0, 0, "active");
    yesterday.actualStart = 5000;
    Block today = block("today", "plan-2", 0, 0, "active");
    today.actualStart = 3000;
    Block unstarted = block("unstarted", "plan-2", 1, 0, "active");
    Block deleted = block("deleted", "plan-2", 2, 0, "active");
    deleted.actualStart = 9000;
    Block finished = block("finished", "plan-2", 3, 0, "done");
    finished.actualStart = 8000;
    repos.blocks.insertMany({unstarted, today, yesterday, deleted, finished});
    repos.blocks.remove("deleted");
    EXPECT_EQ(repos.blocks.findActive()->id, "yesterday");

    repos.blocks.update("yesterday", {.status = "done"});
    repos.blocks.update("today", {.status = "done"});
    // An active block without a start ranks behind those that have one, but it is still found once
    // they are done.
    EXPECT_EQ(repos.blocks.findActive()->id, "unstarted");
}

} // namespace
} // namespace qm
