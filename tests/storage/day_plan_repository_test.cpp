/*
 * Exercises the day plan repository against a migrated database supplied by the shared fixture.
 * The tests write through the repository, move the fixture's clock with advance, and compare the
 * returned plan with what a second read gives. Where the repository has no operation for a state,
 * such as a deleted plan or damaged JSON, they change the row directly through the connection.
 */
#include "storage_fixture.h"

#include <gmock/gmock.h>

namespace qm {
namespace {

using test::startInstant;
using ::testing::ElementsAre;

class DayPlanRepositoryTest : public test::StorageTest {};

TEST_F(DayPlanRepositoryTest, UpsertStartsAPlanForANewDay) {
    const DayPlan plan = repos.dayPlans.upsert("2025-03-01", "high", {"p1", "p2"});
    EXPECT_EQ(plan.date, "2025-03-01");
    EXPECT_EQ(plan.energyLevel, "high");
    EXPECT_THAT(plan.focusProjectIds, ElementsAre("p1", "p2"));
    EXPECT_EQ(plan.reflection, "");
    EXPECT_EQ(plan.sessionStartedAt, std::nullopt);
    EXPECT_EQ(plan.sessionMinutes, std::nullopt);
    EXPECT_EQ(plan.createdAt, startInstant);
    EXPECT_EQ(repos.dayPlans.getByDate("2025-03-01"), plan);
    EXPECT_EQ(repos.dayPlans.get(plan.id), plan);
    // The list of projects is stored as JSON text in a single column.
    EXPECT_EQ(row("day_plans", plan.id).at("focus_project_ids"),
              SqlValue{std::string("[\"p1\",\"p2\"]")});
}

TEST_F(DayPlanRepositoryTest, UpsertOnAPlannedDayChangesOnlyEnergyAndFocus) {
    const auto plan = repos.dayPlans.upsert("2025-03-01", "low", {"p1"});
    repos.dayPlans.setReflection(plan.id, "Good start");
    repos.dayPlans.setSession(plan.id, startInstant + 5, 90);
    // Moves the clock so that updatedAt can be told apart from createdAt, which must stay at
    // startInstant.
    advance(1000);
    // An empty focus list replaces the earlier p1; it does not mean that the old value is kept.
    const auto again = repos.dayPlans.upsert("2025-03-01", "medium", {});
    EXPECT_EQ(again.id, plan.id);
    EXPECT_EQ(again.energyLevel, "medium");
    EXPECT_TRUE(again.focusProjectIds.empty());
    EXPECT_EQ(again.reflection, "Good start");
    EXPECT_EQ(again.sessionStartedAt, startInstant + 5);
    EXPECT_EQ(again.sessionMinutes, 90);
    EXPECT_EQ(again.createdAt, startInstant);
    EXPECT_EQ(again.updatedAt, startInstant + 1000);
    EXPECT_EQ(repos.dayPlans.get(plan.id), again);
    EXPECT_EQ(repos.dayPlans.list().size(), 1u);
}

TEST_F(DayPlanRepositoryTest, ADeletedPlanMakesRoomForANewOneThatDay) {
    const auto old = repos.dayPlans.upsert("2025-03-01", "low", {});
    // Sets the soft-delete mark by hand. A lookup by date then skips the plan, while a lookup by
    // id still finds it.
    conn->execute("UPDATE day_plans SET deleted_at = 1 WHERE id = ?", {old.id});
    EXPECT_EQ(repos.dayPlans.getByDate("2025-03-01"), std::nullopt);
    EXPECT_TRUE(repos.dayPlans.get(old.id).has_value());
    const auto fresh = repos.dayPlans.upsert("2025-03-01", "high", {});
    // The new plan must get a row of its own rather than revive the deleted one.
    EXPECT_NE(fresh.id, old.id);
    EXPECT_EQ(repos.dayPlans.getByDate("2025-03-01")->id, fresh.id);
}

TEST_F(DayPlanRepositoryTest, SetSessionWritesBothValuesAndNullClearsThem) {
    const auto plan = repos.dayPlans.upsert("2025-03-01", "low", {});
    advance(10);
    repos.dayPlans.setSession(plan.id, startInstant + 10, 120);
    auto got = repos.dayPlans.get(plan.id).value();
    EXPECT_EQ(got.sessionStartedAt, startInstant + 10);
    EXPECT_EQ(got.sessionMinutes, 120);
    EXPECT_EQ(got.updatedAt, startInstant + 10);
    advance(10);
    // Two empty values clear the session, and this counts as a change: updatedAt moves to
    // startInstant + 20.
    repos.dayPlans.setSession(plan.id, std::nullopt, std::nullopt);
    got = repos.dayPlans.get(plan.id).value();
    EXPECT_EQ(got.sessionStartedAt, std::nullopt);
    EXPECT_EQ(got.sessionMinutes, std::nullopt);
    EXPECT_EQ(got.updatedAt, startInstant + 20);
}

TEST_F(DayPlanRepositoryTest, ListGivesLiveDaysNewestFirstUpToTheLimit) {
    // Inserted out of order, so the result cannot be right merely through insertion order.
    for (const auto* day : {"2025-03-02", "2025-03-05", "2025-03-01", "2025-03-04"}) {
        repos.dayPlans.upsert(day, "low", {});
    }
    const auto gone = repos.dayPlans.upsert("2025-03-06", "low", {});
    conn->execute("UPDATE day_plans SET deleted_at = 1 WHERE id = ?", {gone.id});
    std::vector<std::string> days;
    // Four live days remain, because the deleted 2025-03-06 does not use up a place. A limit of 3
    // then cuts off the oldest, 2025-03-01.
    for (const auto& p : repos.dayPlans.list(3)) {
        days.push_back(p.date);
    }
    EXPECT_THAT(days, ElementsAre("2025-03-05", "2025-03-04", "2025-03-02"));
    EXPECT_EQ(repos.dayPlans.list().size(), 4u);
}

TEST_F(DayPlanRepositoryTest, UnreadableFocusProjectsReadAsAnEmptyList) {
    const auto plan = repos.dayPlans.upsert("2025-03-01", "low", {"p1"});
    // This text is not JSON. Reading it must give an empty list and not an exception.
    setColumn("day_plans", plan.id, "focus_project_ids", std::string("p1,p2"));
    EXPECT_TRUE(repos.dayPlans.get(plan.id)->focusProjectIds.empty());
    EXPECT_TRUE(repos.dayPlans.getByDate("2025-03-01")->focusProjectIds.empty());
}

} // namespace
} // namespace qm
