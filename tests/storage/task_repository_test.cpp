/*
 * Exercises the task repository against an in-memory database, writing through create, update,
 * reorder and remove and reading back through the three listings. Where a listing can't show the
 * outcome, as with a deleted row or the stored form of a flag, the tests read the raw row through
 * the fixture. The fixture is built anew for each test, so ids restart at "id-1" and the clock at
 * startInstant. Time moves when a test calls advance or assigns clock, which is why timestamps can
 * be compared exactly and why the order of the create calls matters.
 */
#include "storage_fixture.h"

#include <gmock/gmock.h>

namespace qm {
namespace {

using test::startInstant;

using ::testing::ElementsAre;

class TaskRepositoryTest : public test::StorageTest {
protected:
    // Keeps the listing's order, so ElementsAre on the result checks both which tasks came back
    // and in what sequence, without comparing timestamps that updates have changed.
    static std::vector<std::string> titles(const std::vector<Task>& tasks) {
        std::vector<std::string> out;
        for (const auto& t : tasks) {
            out.push_back(t.title);
        }
        return out;
    }
};

TEST_F(TaskRepositoryTest, CreateFillsDefaultsAndReadsBackUnchanged) {
    const Task t = repos.tasks.create({.projectId = "p1", .title = "Outline"});
    EXPECT_EQ(t.id, "id-1");
    EXPECT_EQ(t.projectId, "p1");
    EXPECT_FALSE(t.done);
    EXPECT_EQ(t.doneAt, std::nullopt);
    EXPECT_EQ(t.urgency, "soon");
    EXPECT_EQ(t.dueDate, std::nullopt);
    EXPECT_EQ(t.size, "quick");
    EXPECT_EQ(t.sortOrder, 0);
    EXPECT_EQ(t.createdAt, startInstant);
    EXPECT_EQ(t.updatedAt, startInstant);
    // Compares whole records: what create returned has to equal what a later read builds from the
    // row.
    EXPECT_THAT(repos.tasks.listByProject("p1"), ElementsAre(t));

    const Task oneOff = repos.tasks.create(
        {.title = "Taxes", .urgency = "later", .dueDate = "2025-04-30", .size = "block"});
    EXPECT_EQ(oneOff.projectId, std::nullopt);
    // The clock has not moved, so both tasks carry the same createdAt and the expected order can't
    // come from time.
    EXPECT_THAT(repos.tasks.listAll(), ElementsAre(t, oneOff));
    // An urgency outside the accepted set is refused with an exception instead of being stored.
    EXPECT_THROW(repos.tasks.create({.title = "Bad", .urgency = "now"}), StorageError);
}

TEST_F(TaskRepositoryTest, SortOrderIsPerProjectAndCountsDeletedTasks) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(repos.tasks.create({.projectId = "a", .title = "t"}).sortOrder, i);
    }
    // The loop handed out orders 0 to 4 under "id-1" to "id-5".
    repos.tasks.remove("id-5"); // the one with order 4
    // Removal only marks the row, and marked rows still count: the next order is 5. Looking at
    // live tasks alone would give 4 a second time.
    EXPECT_EQ(repos.tasks.create({.projectId = "a", .title = "t"}).sortOrder, 5);
    EXPECT_EQ(repos.tasks.create({.projectId = "b", .title = "t"}).sortOrder, 0);
    // Tasks without a project form one group with its own numbering. In SQL a null project does
    // not equal another null, so a plain equality match would find no earlier one-off and the
    // second would get 0 again.
    EXPECT_EQ(repos.tasks.create({.title = "one-off"}).sortOrder, 0);
    EXPECT_EQ(repos.tasks.create({.title = "one-off"}).sortOrder, 1);
    EXPECT_EQ(repos.tasks.create({.projectId = "b", .title = "t"}).sortOrder, 1);
}

TEST_F(TaskRepositoryTest, ListByProjectOrdersBySortOrderThenCreation) {
    const auto first = repos.tasks.create({.projectId = "a", .title = "first"});
    advance(1);
    const auto second = repos.tasks.create({.projectId = "a", .title = "second"});
    advance(1);
    const auto third = repos.tasks.create({.projectId = "a", .title = "third"});
    repos.tasks.create({.projectId = "b", .title = "elsewhere"});
    // Orders start as first 0, second 1, third 2. These two updates make them third 0, second 1,
    // first 9, so the expected listing is the reverse of creation and rows returned in insertion
    // order would fail.
    repos.tasks.update(third.id, {.sortOrder = 0});
    repos.tasks.update(first.id, {.sortOrder = 9});
    const auto gone = repos.tasks.create({.projectId = "a", .title = "gone"});
    repos.tasks.remove(gone.id);
    EXPECT_THAT(titles(repos.tasks.listByProject("a")), ElementsAre("third", "second", "first"));
    (void)second;
}

TEST_F(TaskRepositoryTest, ListOneOffKeepsOpenTasksAndThoseDoneSinceTheGivenInstant) {
    // The bound is inclusive: of the tasks done at since - 1, since and since + 1, only the first
    // drops out.
    const Instant since = startInstant + 10'000;
    const auto open = repos.tasks.create({.title = "open"});
    const auto before = repos.tasks.create({.title = "done before"});
    const auto at = repos.tasks.create({.title = "done at"});
    const auto after = repos.tasks.create({.title = "done after"});
    const auto deleted = repos.tasks.create({.title = "deleted"});
    // Open, so it would pass the completion test; it has to be left out because it belongs to a
    // project.
    repos.tasks.create({.projectId = "p", .title = "project task"});
    // Completion time is taken from the clock at the update, so the clock is set by hand before
    // each one.
    clock = since - 1;
    repos.tasks.update(before.id, {.done = true});
    clock = since;
    repos.tasks.update(at.id, {.done = true});
    clock = since + 1;
    repos.tasks.update(after.id, {.done = true});
    // Still open when removed, so deletion is the one thing that keeps it out of the result.
    repos.tasks.remove(deleted.id);
    EXPECT_THAT(titles(repos.tasks.listOneOff(since)),
                ElementsAre("open", "done at", "done after"));
    (void)open;
}

TEST_F(TaskRepositoryTest, DoneStampsOrClearsDoneAtWhateverThePatchSays) {
    const auto t = repos.tasks.create({.projectId = "p", .title = "t"});
    advance(100);
    // The 5 in the patch must lose to the clock: setting done stamps startInstant + 100.
    repos.tasks.update(t.id, {.done = true, .doneAt = Instant{5}});
    auto got = repos.tasks.listByProject("p").at(0);
    EXPECT_TRUE(got.done);
    EXPECT_EQ(got.doneAt, startInstant + 100);
    EXPECT_EQ(got.updatedAt, startInstant + 100);
    // The flag is stored as integer 1 or 0, which the bool in the record would not reveal.
    EXPECT_EQ(row("tasks", t.id).at("done"), SqlValue{std::int64_t{1}});

    advance(100);
    // Reopening clears doneAt even though the same patch supplies a value for it.
    repos.tasks.update(t.id, {.done = false, .doneAt = Instant{5}});
    got = repos.tasks.listByProject("p").at(0);
    EXPECT_FALSE(got.done);
    EXPECT_EQ(got.doneAt, std::nullopt);
    EXPECT_EQ(row("tasks", t.id).at("done"), SqlValue{std::int64_t{0}});

    // Without `done`, doneAt is written as given.
    repos.tasks.update(t.id, {.doneAt = Instant{5}});
    EXPECT_EQ(repos.tasks.listByProject("p").at(0).doneAt, 5);
}

TEST_F(TaskRepositoryTest, NullableFieldsDistinguishAbsentFromExplicitNull) {
    const auto t = repos.tasks.create({.title = "t", .dueDate = "2025-05-01"});
    // A patch that leaves dueDate out must keep the stored date.
    repos.tasks.update(t.id, {.title = "renamed"});
    EXPECT_EQ(repos.tasks.listAll().at(0).dueDate, "2025-05-01");
    // An empty optional passed explicitly counts as a given value, so the column becomes SQL NULL;
    // compare the update above, where the field was absent.
    repos.tasks.update(t.id, {.dueDate = std::optional<std::string>()});
    EXPECT_EQ(row("tasks", t.id).at("due_date"), SqlValue{nullptr});
    repos.tasks.update(t.id, {.urgency = "today", .dueDate = "2025-06-01", .size = "block"});
    const auto got = repos.tasks.listAll().at(0);
    EXPECT_EQ(got.title, "renamed");
    EXPECT_EQ(got.urgency, "today");
    EXPECT_EQ(got.dueDate, "2025-06-01");
    EXPECT_EQ(got.size, "block");
}

TEST_F(TaskRepositoryTest, ReorderTouchesOnlyTasksOfTheNamedGroup) {
    const auto t1 = repos.tasks.create({.projectId = "A", .title = "t1"});
    const auto t2 = repos.tasks.create({.projectId = "B", .title = "t2"});
    const auto t3 = repos.tasks.create({.projectId = "A", .title = "t3"});
    const auto o1 = repos.tasks.create({.title = "o1"});
    const auto o2 = repos.tasks.create({.title = "o2"});
    advance(700);
    // An id's position in the list becomes its order, and ids outside the group are skipped
    // without closing the gap: t3 gets 0, t2 at 1 is passed over, t1 gets 2, and o1 at 3 is passed
    // over.
    repos.tasks.reorder("A", {t3.id, t2.id, t1.id, o1.id});
    EXPECT_THAT(titles(repos.tasks.listByProject("A")), ElementsAre("t3", "t1"));
    EXPECT_EQ(row("tasks", t3.id).at("sort_order"), SqlValue{std::int64_t{0}});
    EXPECT_EQ(row("tasks", t1.id).at("sort_order"), SqlValue{std::int64_t{2}});
    EXPECT_EQ(row("tasks", t1.id).at("updated_at"), SqlValue{startInstant + 700});
    // Equality with the record from creation shows that neither its order nor its updatedAt was
    // written.
    EXPECT_EQ(repos.tasks.listByProject("B").at(0), t2);
    EXPECT_EQ(row("tasks", o1.id).at("updated_at"), SqlValue{startInstant});

    // A null project names the one-off group. Here o2 gets 0 and o1 gets 2, while t1 sits at
    // position 1 but keeps its earlier 2.
    repos.tasks.reorder(std::nullopt, {o2.id, t1.id, o1.id});
    EXPECT_THAT(titles(repos.tasks.listOneOff(0)), ElementsAre("o2", "o1"));
    EXPECT_EQ(row("tasks", t1.id).at("sort_order"), SqlValue{std::int64_t{2}});
}

TEST_F(TaskRepositoryTest, RemovedTasksLeaveEveryListing) {
    const auto t = repos.tasks.create({.projectId = "p", .title = "t"});
    const auto o = repos.tasks.create({.title = "o"});
    advance(5);
    repos.tasks.remove(t.id);
    repos.tasks.remove(o.id);
    EXPECT_TRUE(repos.tasks.listByProject("p").empty());
    // A bound of 0 lets in tasks done at any time since the epoch, so the empty result is due to
    // deletion and not to the cut-off.
    EXPECT_TRUE(repos.tasks.listOneOff(0).empty());
    EXPECT_TRUE(repos.tasks.listAll().empty());
    // The row outlives the removal; reading it directly goes past the filter that hides it from
    // the listings.
    EXPECT_EQ(row("tasks", t.id).at("deleted_at"), SqlValue{startInstant + 5});
    EXPECT_EQ(row("tasks", t.id).at("updated_at"), SqlValue{startInstant + 5});
}

} // namespace
} // namespace qm
