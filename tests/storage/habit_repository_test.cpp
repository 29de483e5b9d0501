/*
 * Exercises the habit repository and the habit log repository against the fixture's migrated
 * database. Each test writes through a repository, moves the fixture's clock where timestamps
 * matter, and reads back either the returned object or the raw row. The raw rows show what the
 * objects hide, such as how a flag is stored or what became of a soft-deleted log entry.
 */
#include "storage_fixture.h"

#include <gmock/gmock.h>

namespace qm {
namespace {

using test::startInstant;
using ::testing::ElementsAre;

class HabitRepositoryTest : public test::StorageTest {
protected:
    // Reduces habits to their names in the given order, so a list can be checked for content and
    // order at once.
    static std::vector<std::string> names(const std::vector<Habit>& habits) {
        std::vector<std::string> out;
        for (const auto& h : habits) {
            out.push_back(h.name);
        }
        return out;
    }
};

TEST_F(HabitRepositoryTest, CreateKeepsAFixedTimeOnlyForFixedHabits) {
    const Habit walk = repos.habits.create({.name = "Walk",
                                            .anchor = "after lunch",
                                            .fullVersion = "20 minutes outside",
                                            .tinyVersion = "to the door",
                                            .type = "fixed",
                                            .fixedTime = "13:15",
                                            .defaultMinutes = 20,
                                            .category = "movement",
                                            .icon = "🚶"});
    EXPECT_EQ(walk.fixedTime, "13:15");
    EXPECT_TRUE(walk.active);
    EXPECT_EQ(walk.createdAt, startInstant);
    EXPECT_EQ(repos.habits.get(walk.id), walk);
    // The flag is stored as the integer 1 or 0.
    EXPECT_EQ(row("habits", walk.id).at("active"), SqlValue{std::int64_t{1}});

    // A time is passed in, but the habit is floating, so both the returned object and the stored
    // column must be without it.
    const Habit water = repos.habits.create(
        {.name = "Water", .type = "floating", .fixedTime = "10:00", .defaultMinutes = 2});
    EXPECT_EQ(water.fixedTime, std::nullopt);
    EXPECT_EQ(row("habits", water.id).at("fixed_time"), SqlValue{nullptr});
    EXPECT_EQ(repos.habits.get(water.id), water);
    EXPECT_EQ(water.category, "other");
    EXPECT_THROW(repos.habits.create({.name = "Odd", .type = "daily"}), StorageError);
}

TEST_F(HabitRepositoryTest, ListShowsLiveActiveHabitsByCreation) {
    const auto a = repos.habits.create({.name = "A", .defaultMinutes = 5});
    // One tick between the habits gives each a different createdAt, which makes the expected order
    // unambiguous.
    advance(1);
    const auto b = repos.habits.create({.name = "B", .defaultMinutes = 5});
    advance(1);
    const auto c = repos.habits.create({.name = "C", .defaultMinutes = 5});
    advance(1);
    repos.habits.update(b.id, {.active = false});
    repos.habits.remove(c.id);
    EXPECT_EQ(row("habits", b.id).at("active"), SqlValue{std::int64_t{0}});
    EXPECT_THAT(names(repos.habits.list()), ElementsAre("A"));
    // Passing true brings back the inactive B, but the removed C stays out in both lists.
    EXPECT_THAT(names(repos.habits.list(true)), ElementsAre("A", "B"));
    // The clock was advanced three times by 1 before the removal. The habit can still be fetched
    // by id.
    EXPECT_EQ(repos.habits.get(c.id)->deletedAt, startInstant + 3);
    (void)a;
}

TEST_F(HabitRepositoryTest, UpdateWritesThePatchIncludingAnExplicitNullTime) {
    const auto h = repos.habits.create(
        {.name = "Walk", .type = "fixed", .fixedTime = "13:15", .defaultMinutes = 20});
    advance(50);
    // A field given as an empty optional is written as null, whereas a field left out, like the
    // name, keeps its value.
    repos.habits.update(h.id, {.type = "floating", .fixedTime = std::optional<std::string>()});
    auto got = repos.habits.get(h.id).value();
    EXPECT_EQ(got.type, "floating");
    EXPECT_EQ(got.fixedTime, std::nullopt);
    EXPECT_EQ(got.name, "Walk");
    EXPECT_EQ(got.updatedAt, startInstant + 50);

    advance(50);
    // An empty patch is no change: the clock stands at startInstant + 100, but updatedAt stays at
    // + 50.
    repos.habits.update(h.id, {});
    EXPECT_EQ(repos.habits.get(h.id)->updatedAt, startInstant + 50);
}

class HabitLogRepositoryTest : public test::StorageTest {};

TEST_F(HabitLogRepositoryTest, SetTwiceKeepsOneLiveRowWithTheLatestResult) {
    const HabitLog first = repos.habitLogs.set("h1", "2025-03-01", "tiny");
    EXPECT_EQ(first.result, "tiny");
    EXPECT_EQ(first.createdAt, startInstant);
    advance(60'000);
    // The same habit and day again: the existing row is updated, so the id and createdAt stay
    // while result and updatedAt change.
    const HabitLog second = repos.habitLogs.set("h1", "2025-03-01", "full");
    EXPECT_EQ(second.id, first.id);
    EXPECT_EQ(second.result, "full");
    EXPECT_EQ(second.createdAt, startInstant);
    EXPECT_EQ(second.updatedAt, startInstant + 60'000);
    EXPECT_THAT(repos.habitLogs.listRange("2025-03-01", "2025-03-01"), ElementsAre(second));
}

TEST_F(HabitLogRepositoryTest, ClearSoftDeletesAndALaterSetStartsAFreshRow) {
    const auto first = repos.habitLogs.set("h1", "2025-03-01", "full");
    // A second habit on the same day shows that clear removes the entry of the named habit alone;
    // one live row remains.
    repos.habitLogs.set("h2", "2025-03-01", "full");
    advance(10);
    repos.habitLogs.clear("h1", "2025-03-01");
    EXPECT_EQ(row("habit_logs", first.id).at("deleted_at"), SqlValue{startInstant + 10});
    EXPECT_EQ(repos.habitLogs.listRange("2025-03-01", "2025-03-01").size(), 1u);

    advance(10);
    // The new entry starts its own row with its own createdAt. The cleared row keeps its old
    // result and its deletion time, so the history survives.
    const auto fresh = repos.habitLogs.set("h1", "2025-03-01", "skipped");
    EXPECT_NE(fresh.id, first.id);
    EXPECT_EQ(fresh.createdAt, startInstant + 20);
    EXPECT_EQ(row("habit_logs", first.id).at("result"), SqlValue{std::string("full")});
    EXPECT_EQ(row("habit_logs", first.id).at("deleted_at"), SqlValue{startInstant + 10});
}

TEST_F(HabitLogRepositoryTest, ListRangeIncludesBothEndsInDateOrder) {
    repos.habitLogs.set("h1", "2025-03-03", "full");
    // This day and 2025-03-04 lie just outside the range asked for below, while 2025-03-01 and
    // 2025-03-03 are its ends and must be included.
    repos.habitLogs.set("h1", "2025-02-28", "full");
    repos.habitLogs.set("h1", "2025-03-01", "tiny");
    repos.habitLogs.set("h2", "2025-03-01", "full");
    repos.habitLogs.set("h1", "2025-03-04", "full");
    std::vector<std::string> days;
    for (const auto& log : repos.habitLogs.listRange("2025-03-01", "2025-03-03")) {
        days.push_back(log.date + " " + log.habitId);
    }
    EXPECT_THAT(days, ElementsAre("2025-03-01 h1", "2025-03-01 h2", "2025-03-03 h1"));
}

TEST_F(HabitLogRepositoryTest, ABadResultIsRefusedByTheDatabase) {
    EXPECT_THROW(repos.habitLogs.set("h1", "2025-03-01", "half"), StorageError);
    // The range spans the whole year, so a row left by the refused write would show up.
    EXPECT_TRUE(repos.habitLogs.listRange("2025-01-01", "2025-12-31").empty());
}

} // namespace
} // namespace qm
