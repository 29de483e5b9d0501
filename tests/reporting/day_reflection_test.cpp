// The line about a past day: stored trimmed with exactly one event, or not at all.

#include "reporting/day_reflection.h"
#include "storage/storage_fixture.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using namespace qm::test;

class PastReflectionTest : public StorageTest {
protected:
    // Filters the whole log by type and not by plan, so the sizes checked in the tests also catch
    // an event logged twice or for another plan.
    std::vector<EventRecord> reflectedEvents() const {
        std::vector<EventRecord> found;
        for (const EventRecord& event : repos.events.listAll()) {
            if (event.type == "day_reflected") {
                found.push_back(event);
            }
        }
        return found;
    }
};

TEST_F(PastReflectionTest, StoresTheTrimmedLineAndLogsOnceForThatPlan) {
    const DayPlan earlier = repos.dayPlans.upsert("2026-12-01", "medium", {});
    const DayPlan other = repos.dayPlans.upsert("2026-12-02", "low", {});

    EXPECT_EQ(reflectOnPastDay(repos, earlier.id, "  \tSlow but steady \n"), "Slow but steady");

    EXPECT_EQ(repos.dayPlans.get(earlier.id)->reflection, "Slow but steady");
    // The second plan stays empty, which shows that the line is stored by plan id.
    EXPECT_EQ(repos.dayPlans.get(other.id)->reflection, "");
    const auto events = reflectedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].payload, Json({{"planId", earlier.id}}));
}

TEST_F(PastReflectionTest, AFailedLogLeavesTheOldLineInPlace) {
    const DayPlan earlier = repos.dayPlans.upsert("2026-12-01", "medium", {});
    reflectOnPastDay(repos, earlier.id, "First thoughts");
    // From here on an insert into events aborts. The call must then throw and leave the stored
    // line as it was: the line and its event stand or fall together.
    conn->execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON events "
                  "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");

    EXPECT_ANY_THROW(reflectOnPastDay(repos, earlier.id, "Second thoughts"));

    EXPECT_EQ(repos.dayPlans.get(earlier.id)->reflection, "First thoughts");
    // This one event comes from the first call, made before the trigger existed.
    EXPECT_EQ(reflectedEvents().size(), 1u);
}

} // namespace
} // namespace qm
