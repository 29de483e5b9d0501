// With a clock that moves on every reading, any operation that read it twice would
// stamp one write with two different instants.

#include "storage_fixture.h"

namespace qm {
namespace {

// Gives the tests repositories on a ticking clock, plus helpers that compare the timestamps stored
// in a row. A new kind of write needs its own check in the test below.
class SharedInstantTest : public test::StorageTest {
protected:
    SharedInstantTest() {
        // Moves the fixture's clock by 7 on every call, so two readings can never agree. The
        // lambda holds this, so it must not be used after the fixture is gone.
        options.now = [this] { return clock += 7; };
        // Built after the clock is replaced, so that these repositories are given the ticking one.
        ticking = std::make_unique<Repositories>(conn, options);
    }

    // std::get throws if the column is null or not an integer, so a stamp that was never written
    // fails the test and two nulls cannot pass as equal.
    std::int64_t column(const std::string& table, const std::string& id, const std::string& name) {
        return std::get<std::int64_t>(row(table, id).at(name));
    }

    // From a clock at 100, one reading stamps both columns 107. A second reading would give 114
    // and fail.
    void expectOneInstant(const std::string& table, const std::string& id, const std::string& a,
                          const std::string& b) {
        EXPECT_EQ(column(table, id, a), column(table, id, b)) << table << " " << a << "/" << b;
    }

    std::unique_ptr<Repositories> ticking;
};

TEST_F(SharedInstantTest, EveryOperationStampsItsWritesWithOneInstant) {
    Repositories& r = *ticking;
    const auto project = r.projects.create({.name = "P", .colour = "#1"});
    // The returned object is compared as well as the row, since the two could be stamped
    // separately.
    EXPECT_EQ(project.createdAt, project.updatedAt);
    expectOneInstant("projects", project.id, "created_at", "updated_at");
    r.projects.remove(project.id);
    expectOneInstant("projects", project.id, "deleted_at", "updated_at");

    const auto task = r.tasks.create({.projectId = "p", .title = "t"});
    expectOneInstant("tasks", task.id, "created_at", "updated_at");
    r.tasks.update(task.id, {.done = true});
    expectOneInstant("tasks", task.id, "done_at", "updated_at");
    const auto other = r.tasks.create({.projectId = "p", .title = "u"});
    r.tasks.reorder("p", {other.id, task.id});
    // A reorder writes several rows, and they must share one instant across rows, not just within
    // each.
    EXPECT_EQ(column("tasks", task.id, "updated_at"), column("tasks", other.id, "updated_at"));

    const auto habit = r.habits.create({.name = "H", .defaultMinutes = 5});
    expectOneInstant("habits", habit.id, "created_at", "updated_at");
    const auto log = r.habitLogs.set(habit.id, "2025-03-01", "full");
    EXPECT_EQ(log.createdAt, log.updatedAt);
    // Clearing keeps the row and marks it deleted, so it can still be found by the id of the log.
    r.habitLogs.clear(habit.id, "2025-03-01");
    expectOneInstant("habit_logs", log.id, "deleted_at", "updated_at");

    const auto plan = r.dayPlans.upsert("2025-03-01", "low", {});
    EXPECT_EQ(plan.createdAt, plan.updatedAt);
    expectOneInstant("day_plans", plan.id, "created_at", "updated_at");

    // Both blocks keep their default state, which removePending picks up, and have fixed ids so
    // that their rows can be read afterwards.
    Block a;
    a.id = "a";
    a.dayPlanId = plan.id;
    Block b = a;
    b.id = "b";
    r.blocks.insertMany({a, b});
    r.blocks.removePending(plan.id);
    expectOneInstant("blocks", "a", "deleted_at", "updated_at");
    EXPECT_EQ(column("blocks", "a", "updated_at"), column("blocks", "b", "updated_at"));

    const auto item = r.parking.create("x");
    expectOneInstant("parking_items", item.id, "created_at", "updated_at");

    const auto event = r.events.append("e");
    // An event has a third time of its own, which must equal the row's stamps too.
    EXPECT_EQ(event.timestamp, column("events", event.id, "created_at"));
    expectOneInstant("events", event.id, "created_at", "updated_at");

    r.settings.set("theme", "dark");
    // The table holds just this one row, so the query needs no condition.
    const auto setting =
        std::get<std::string>(conn->select("SELECT id FROM settings").at(0).at("id"));
    expectOneInstant("settings", setting, "created_at", "updated_at");
}

} // namespace
} // namespace qm
