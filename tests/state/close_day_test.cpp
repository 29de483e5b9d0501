// The evening ritual: which project it starts on, what closing stores, and a close from a
// screen that outlived its day.

#include "state/close_day_actions.h"
#include "state/store_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// The id doubles as the name. Deletion is independent of status: deleted gives deletedAt a value
// and leaves the status as passed, so a project can be active and deleted at once.
Project project(const std::string& id, const std::string& status = "active", bool deleted = false) {
    Project p;
    p.id = id;
    p.name = id;
    p.status = status;
    if (deleted) {
        p.deletedAt = 1;
    }
    return p;
}

// The status defaults to done, but the cases below also pass skipped and planned to build blocks
// that must not count.
Block finished(const std::string& kind, const std::optional<std::string>& projectId,
               const std::string& status = "done") {
    Block b;
    b.kind = kind;
    b.projectId = projectId;
    b.status = status;
    return b;
}

struct InitialChoiceCase {
    const char* name;
    std::vector<Project> projects;
    std::vector<Block> blocks;
    std::vector<std::string> suggested;
    std::optional<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const InitialChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class InitialChoice : public ::testing::TestWithParam<InitialChoiceCase> {};

TEST_P(InitialChoice, FollowsTheLastFinishedWorkThenTheSuggestion) {
    const auto& c = GetParam();
    StoreState state;
    state.projects = share(c.projects);
    state.blocks = share(c.blocks);
    EXPECT_EQ(initialCloseDayProject(state, c.suggested), c.expected);
}

const std::vector<Project> threeProjects = {project("a"), project("b"), project("c")};

// The last done work block with a project decides; without one, the first suggestion does. If the
// project picked this way is no candidate, the first candidate takes its place, not the next
// choice in line: with a archived, the work done on a leads to b although c is suggested. Without
// candidates the result is nullopt.
INSTANTIATE_TEST_SUITE_P(
    CloseDay, InitialChoice,
    ::testing::Values(
        InitialChoiceCase{
            "the later of two worked projects",
            threeProjects,
            {finished("work", "a"), finished("break", std::nullopt), finished("work", "b")},
            {"c"},
            "b"},
        InitialChoiceCase{"skipped, open-focus, planned and habit blocks do not count",
                          threeProjects,
                          {finished("work", "a"), finished("work", "b", "skipped"),
                           finished("work", std::nullopt), finished("habit", std::nullopt),
                           finished("work", "c", "planned")},
                          {"c"},
                          "a"},
        InitialChoiceCase{"the last worked project was archived since",
                          {project("a", "archived"), project("b"), project("c")},
                          {finished("work", "a")},
                          {"c"},
                          "b"},
        InitialChoiceCase{"the last worked project was deleted since",
                          {project("a"), project("b", "active", true)},
                          {finished("work", "b")},
                          {},
                          "a"},
        InitialChoiceCase{"no work done: the first suggested", threeProjects, {}, {"c", "a"}, "c"},
        InitialChoiceCase{"a suggestion that is no longer a candidate",
                          {project("a", "archived"), project("b")},
                          {},
                          {"a"},
                          "b"},
        InitialChoiceCase{"nothing suggested", threeProjects, {}, {}, "a"},
        InitialChoiceCase{"no candidates at all",
                          {project("a", "archived")},
                          {finished("work", "a")},
                          {"a"},
                          std::nullopt}));

// Project a drops out by its status and b by its deletion although its status is active, so both
// conditions are needed. c stays ahead of d because the input order is kept.
TEST(CloseDayCandidates, AreTheActiveLiveProjectsInStoreOrder) {
    StoreState state;
    state.projects = share(std::vector<Project>{project("c"), project("a", "archived"),
                                                project("b", "active", true), project("d")});
    std::vector<std::string> ids;
    for (const Project& p : closeDayCandidates(state)) {
        ids.push_back(p.id);
    }
    EXPECT_THAT(ids, ElementsAre("c", "d"));
}

class CloseDayOfTest : public StoreTest {
protected:
    CloseDayOfTest() { boot(); }
};

TEST_F(CloseDayOfTest, AnEmptiedStepIsStoredEmptyWithoutABreadcrumbEvent) {
    const auto thesis = store->createProject({.name = "Thesis", .nextStep = "Outline"});
    setClock("17:45");
    // The typed text is blank once trimmed, so an empty step replaces Outline. Clearing a step
    // logs no breadcrumb_saved, yet the day is closed all the same.
    EXPECT_TRUE(closeDayOf(*store, day, thesis.id, "  \n "));
    EXPECT_EQ(repos->projects.get(thesis.id)->nextStep, "");
    EXPECT_EQ(state().projects->front().nextStep, "");
    EXPECT_THAT(eventTypes(), ElementsAre("day_closed"));
    EXPECT_TRUE(state().dayClose->closedToday);
}

TEST_F(CloseDayOfTest, ClosingTwiceLogsBothAndTheLaterNamesTomorrowsStart) {
    const auto thesis = store->createProject({.name = "Thesis"});
    const auto garden = store->createProject({.name = "Garden"});
    setClock("17:45");
    EXPECT_TRUE(closeDayOf(*store, day, thesis.id, "Outline"));
    advanceMinutes(5);
    EXPECT_TRUE(closeDayOf(*store, day, garden.id, "Sow the beans"));
    EXPECT_THAT(eventTypes(),
                ElementsAre("breadcrumb_saved", "day_closed", "breadcrumb_saved", "day_closed"));

    // On the next morning loadDay() finds two closes for the day before, and the one made at 17:50
    // decides, so Garden also leads the suggested focus.
    setClock("08:00", "2025-06-11");
    store->loadDay();
    EXPECT_EQ(state().dayClose->startWith, garden.id);
    EXPECT_EQ(store->suggestFocus().front(), garden.id);
}

TEST_F(CloseDayOfTest, AScreenLeftOpenPastMidnightClosesNothing) {
    const auto thesis = store->createProject({.name = "Thesis", .nextStep = "Outline"});
    setClock("23:55");
    // Copies the date the screen was opened on, because state().today moves on with the loadDay()
    // below. closeDayOf() then gets a date that is no longer the store's day and must return false
    // with nothing stored, logged or celebrated.
    const std::string opened = state().today;
    setClock("00:05", "2025-06-11");
    store->loadDay();
    // Counted after loadDay(), so a difference could come from closeDayOf() alone.
    const std::size_t before = events().size();

    EXPECT_FALSE(closeDayOf(*store, opened, thesis.id, "Something else"));
    EXPECT_EQ(events().size(), before);
    EXPECT_EQ(repos->projects.get(thesis.id)->nextStep, "Outline");
    EXPECT_FALSE(state().dayClose->closedToday);
    EXPECT_FALSE(state().moment);
}

} // namespace
} // namespace qm::test
