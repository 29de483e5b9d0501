/*
 * Checks how projects are created, ordered, patched, archived and soft-deleted, and how the latest
 * worked day is derived from blocks. Tests write through repos.projects, move the fixture's clock
 * between steps, and read back with get or list to see which stamps changed. Blocks for the last
 * test are inserted with SQL on the connection the fixture shares, so they can have any status and
 * kind. One test swaps in a recording connection to see which statements run.
 */
#include "recording_connection.h"
#include "storage_fixture.h"

#include <gmock/gmock.h>

namespace qm {
namespace {

using test::startInstant;

using ::testing::ElementsAre;

class ProjectRepositoryTest : public test::StorageTest {
protected:
    std::vector<std::string> names(const std::vector<Project>& projects) {
        std::vector<std::string> out;
        for (const auto& p : projects) {
            out.push_back(p.name);
        }
        return out;
    }

    // Inserts a block directly, with fixed times and length, because the tests care about plan,
    // project, status and kind. The bound values follow the column list, so kind goes before the
    // project although it is the last parameter here.
    void addWorkBlock(const std::string& id, const std::string& planId,
                      const std::optional<std::string>& projectId, const std::string& status,
                      const std::string& kind = "work") {
        conn->execute("INSERT INTO blocks (id, created_at, updated_at, day_plan_id, kind, "
                      "project_id, planned_start, planned_minutes, status) "
                      "VALUES (?, 0, 0, ?, ?, ?, 0, 25, ?)",
                      {id, planId, kind, toSql(projectId), status});
    }
    // A missing project must be bound as SQL NULL rather than as empty text, which would count as
    // a project id of its own.
    static SqlValue toSql(const std::optional<std::string>& v) {
        return v ? SqlValue{*v} : SqlValue{nullptr};
    }
};

TEST_F(ProjectRepositoryTest, CreateFillsDefaultsAndReadsBackUnchanged) {
    const Project p = repos.projects.create({.name = "Book", .colour = "#FF6B61"});
    // Relies on the fixture handing out predictable ids and on this being the first one drawn in
    // the test.
    EXPECT_EQ(p.id, "id-1");
    EXPECT_EQ(p.createdAt, startInstant);
    EXPECT_EQ(p.updatedAt, startInstant);
    EXPECT_EQ(p.deletedAt, std::nullopt);
    EXPECT_EQ(p.icon, "");
    EXPECT_EQ(p.nextStep, "");
    EXPECT_EQ(p.status, "active");
    EXPECT_EQ(p.rotationWeight, 1);
    EXPECT_EQ(p.sortOrder, 0);
    EXPECT_EQ(repos.projects.get(p.id), p);

    const Project q = repos.projects.create({.name = "App",
                                             .colour = "#333",
                                             .icon = "💻",
                                             .nextStep = "Sketch",
                                             .rotationWeight = 1.5});
    // Whole-object equality covers the fractional weight 1.5 and the non-ASCII icon, so neither
    // may be rounded or altered in storage.
    EXPECT_EQ(repos.projects.get(q.id), q);
    EXPECT_EQ(repos.projects.get("nope"), std::nullopt);
}

// A new project gets the highest existing order plus one, with hidden rows included. A, B and C
// take 0, 1 and 2, so D gets 3 even though C is deleted. Once A moves to 10, E gets 11, which
// shows that the maximum is used and not the number of rows.
TEST_F(ProjectRepositoryTest, SortOrderCountsArchivedAndDeletedProjects) {
    const auto a = repos.projects.create({.name = "A", .colour = "#1"});
    const auto b = repos.projects.create({.name = "B", .colour = "#2"});
    const auto c = repos.projects.create({.name = "C", .colour = "#3"});
    EXPECT_EQ(c.sortOrder, 2);
    repos.projects.archive(b.id);
    repos.projects.remove(c.id);
    EXPECT_EQ(repos.projects.create({.name = "D", .colour = "#4"}).sortOrder, 3);
    repos.projects.update(a.id, {.sortOrder = 10});
    EXPECT_EQ(repos.projects.create({.name = "E", .colour = "#5"}).sortOrder, 11);
}

TEST_F(ProjectRepositoryTest, ListSkipsDeletedAndArchivedUnlessAskedAndOrders) {
    const auto a = repos.projects.create({.name = "A", .colour = "#1"});
    advance(10);
    const auto b = repos.projects.create({.name = "B", .colour = "#2"});
    advance(10);
    const auto c = repos.projects.create({.name = "C", .colour = "#3"});
    advance(10);
    const auto d = repos.projects.create({.name = "D", .colour = "#4"});
    // Equal orders fall back to creation time.
    repos.projects.update(c.id, {.sortOrder = 0});
    // The orders are now C 0, B 1 and A 5, the reverse of creation, so the lists below follow
    // sortOrder and not age.
    repos.projects.update(a.id, {.sortOrder = 5});
    repos.projects.archive(b.id);
    repos.projects.remove(d.id);

    EXPECT_THAT(names(repos.projects.list()), ElementsAre("C", "A"));
    // The flag brings back archived projects only; the deleted D stays hidden either way.
    EXPECT_THAT(names(repos.projects.list(true)), ElementsAre("C", "B", "A"));
    repos.projects.unarchive(b.id);
    EXPECT_THAT(names(repos.projects.list()), ElementsAre("C", "B", "A"));
    // Lookups by id still see deleted rows.
    ASSERT_TRUE(repos.projects.get(d.id));
    // Three steps of 10 passed before the removal, hence the stamp at 30 past the start.
    EXPECT_EQ(repos.projects.get(d.id)->deletedAt, startInstant + 30);
}

TEST_F(ProjectRepositoryTest, UpdateWritesOnlyThePatchedFields) {
    const auto p = repos.projects.create({.name = "Book", .colour = "#1", .icon = "📚"});
    advance(1000);
    repos.projects.update(p.id, {.name = "Novel", .nextStep = "", .rotationWeight = 2.5});
    const auto got = repos.projects.get(p.id).value();
    EXPECT_EQ(got.name, "Novel");
    EXPECT_EQ(got.colour, "#1");
    EXPECT_EQ(got.icon, "📚");
    EXPECT_EQ(got.nextStep, "");
    EXPECT_EQ(got.rotationWeight, 2.5);
    EXPECT_EQ(got.updatedAt, startInstant + 1000);
    EXPECT_EQ(got.createdAt, startInstant);

    // A second step separates the stamp set by archive from the one left by the update before it.
    advance(1000);
    repos.projects.archive(p.id);
    EXPECT_EQ(repos.projects.get(p.id)->status, "archived");
    EXPECT_EQ(repos.projects.get(p.id)->updatedAt, startInstant + 2000);
    // A CHECK violation reaches the caller.
    EXPECT_THROW(repos.projects.update(p.id, {.status = "paused"}), StorageError);
}

TEST_F(ProjectRepositoryTest, AnEmptyPatchRunsNothingAndKeepsUpdatedAt) {
    const auto p = repos.projects.create({.name = "Book", .colour = "#1"});
    advance(1000);
    // Wraps the same connection, so watched works on the same database while its statements are
    // kept apart from those of repos. The list must be empty after both building the repositories
    // and sending the empty patch.
    auto recording = std::make_shared<test::RecordingConnection>(conn);
    Repositories watched(recording, options);
    watched.projects.update(p.id, {});
    EXPECT_TRUE(recording->statements.empty());
    EXPECT_EQ(repos.projects.get(p.id)->updatedAt, startInstant);
}

TEST_F(ProjectRepositoryTest, RemoveStampsOneInstantAndUpdateStillReachesDeletedRows) {
    const auto p = repos.projects.create({.name = "Book", .colour = "#1"});
    advance(500);
    repos.projects.remove(p.id);
    auto got = repos.projects.get(p.id).value();
    EXPECT_EQ(got.deletedAt, startInstant + 500);
    EXPECT_EQ(got.updatedAt, startInstant + 500);
    // Moving on again makes a rewritten deletion stamp visible: the rename must leave deletedAt at
    // 500 and must not revive the project.
    advance(500);
    repos.projects.update(p.id, {.name = "Renamed"});
    got = repos.projects.get(p.id).value();
    EXPECT_EQ(got.name, "Renamed");
    EXPECT_EQ(got.deletedAt, startInstant + 500);
}

// Blocks are dated by the day of their plan, not by their own times, which are all zero here. For
// p1 the done block gives March 1 and the skipped one March 5, so skipped counts and the later day
// wins. For p2 the active block gives March 1. p3 has nothing but a deleted block and b7 has no
// project, so neither yields an entry.
TEST_F(ProjectRepositoryTest, LastWorkedTakesTheLatestDayOfStartedOrFinishedWorkBlocks) {
    const auto d1 = repos.dayPlans.upsert("2025-03-01", "low", {});
    const auto d2 = repos.dayPlans.upsert("2025-03-05", "high", {});
    const auto d3 = repos.dayPlans.upsert("2025-03-09", "medium", {});
    addWorkBlock("b1", d1.id, "p1", "done");
    addWorkBlock("b2", d2.id, "p1", "skipped");
    addWorkBlock("b3", d3.id, "p1", "planned"); // not worked yet
    addWorkBlock("b4", d1.id, "p2", "active");
    addWorkBlock("b5", d3.id, "p2", "done", "habit"); // not a work block
    addWorkBlock("b6", d3.id, "p3", "done");
    repos.blocks.remove("b6"); // deleted blocks do not count
    addWorkBlock("b7", d3.id, std::nullopt, "done");
    // A deleted plan still dates its blocks.
    conn->execute("UPDATE day_plans SET deleted_at = 1 WHERE id = ?", {d2.id});

    EXPECT_EQ(repos.projects.lastWorked(),
              (std::map<std::string, std::string>{{"p1", "2025-03-05"}, {"p2", "2025-03-01"}}));
}

} // namespace
} // namespace qm
