/*
 * Feeds hand-made records of one day to summariseDay and checks the figures, project groups, kept
 * habits and wins that come out. A table of cases covers the counting rules; the describe
 * overloads flatten the results to short texts, so a case compares plain strings. Two further
 * tests check what the table leaves out: the other looked-up texts, and the messages for the wins
 * in the English catalogue. The projects and habits are shared, constant lookups, so no test
 * depends on another having run.
 */
#include "report_records.h"
#include "reporting/day_summary.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace qm {
namespace {

using namespace qm::test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr char day[] = "2025-06-10";

// Gives texts such as "blocks count=3 minutes=90". The pairs follow the order of params, so the
// cases fix that order too.
std::vector<std::string> describe(const std::vector<Win>& wins) {
    std::vector<std::string> out;
    for (const auto& w : wins) {
        std::string text = w.key;
        for (const auto& [name, value] : w.params) {
            text += " " + name + "=" + std::to_string(value);
        }
        out.push_back(text);
    }
    return out;
}

// A group without a project is written as none, and the name stays in quotes even when empty. That
// keeps "none ''", work with no project, apart from "gone ''", work whose project is not found.
std::vector<std::string> describe(const std::vector<ProjectFocus>& groups) {
    std::vector<std::string> out;
    for (const auto& g : groups) {
        out.push_back(g.projectId.value_or("none") + " '" + g.name + "' " +
                      std::to_string(g.minutes) + "min " + std::to_string(g.blocks) + "done");
    }
    return out;
}

// The ids gone and ghost used in the cases are in neither list. A block of an unknown project
// still counts and gets a group with an empty name, while a log of an unknown habit is dropped.
const std::vector<Project> projects = {project("A", "Thesis"), project("B", "Garden")};
const std::vector<Habit> habits = {habit("h1", "Walk"), habit("h2", "Stretch"),
                                   habit("h3", "Read")};

// Empty wins also mean that the day must be reported as quiet, so that needs no field of its own.
struct DayCase {
    const char* name;
    std::vector<Block> blocks;
    std::vector<HabitLog> logs;
    std::vector<std::string> events;
    std::int64_t focusMinutes;
    std::int64_t workBlocksDone;
    std::vector<std::string> projects;
    std::vector<std::string> kept; // habit id and result
    std::vector<std::string> wins;
};

std::vector<EventRecord> eventsOf(const std::vector<std::string>& types) {
    std::vector<EventRecord> out;
    for (const auto& t : types) {
        out.push_back(event(t));
    }
    return out;
}

TEST(SummariseDay, FiguresAndWinsFollowTheDaysRecords) {
    // Three tasks done and four reopened would give -1, which is held at 0 and earns no win; two
    // done and one reopened give "tasks count=1". A done block without minutes adds 0 minutes but
    // still counts as done, while a skipped block with -7 minutes adds neither time nor a group.
    // Minutes earn a win of their own when no block was done: 20 skipped minutes give "minutes
    // minutes=20".
    const std::vector<DayCase> cases = {
        {"nothing at all", {}, {}, {}, 0, 0, {}, {}, {}},
        {"only breaks and habit blocks, done",
         {otherBlock("break", "done", 15), otherBlock("habit", "done", 10)},
         {},
         {},
         0,
         0,
         {},
         {},
         {}},
        {"a skipped block with minutes and none done",
         {workBlock("skipped", 20, "A")},
         {},
         {},
         20,
         0,
         {"A 'Thesis' 20min 0done"},
         {},
         {"minutes minutes=20"}},
        {"two projects, most minutes first",
         {workBlock("done", 25, "A"), workBlock("done", 40, "B"), workBlock("done", 25, "A")},
         {},
         {},
         90,
         3,
         {"A 'Thesis' 50min 2done", "B 'Garden' 40min 1done"},
         {},
         {"blocks count=3 minutes=90"}},
        {"equal minutes keep the order first seen",
         {workBlock("done", 30, "B"), workBlock("done", 30), workBlock("done", 30, "A")},
         {},
         {},
         90,
         3,
         {"B 'Garden' 30min 1done", "none '' 30min 1done", "A 'Thesis' 30min 1done"},
         {},
         {"blocks count=3 minutes=90"}},
        {"a deleted project's id forms its own group with empty texts",
         {workBlock("done", 25, "gone"), workBlock("done", 10)},
         {},
         {},
         35,
         2,
         {"gone '' 25min 1done", "none '' 10min 1done"},
         {},
         {"blocks count=2 minutes=35"}},
        {"planned, active, deleted and non-work blocks do not count",
         {workBlock("planned", 25, "A"), workBlock("active", 12, "A"),
          deleted(workBlock("done", 50, "A")), otherBlock("habit", "done", 10),
          workBlock("done", 5, "B")},
         {},
         {},
         5,
         1,
         {"B 'Garden' 5min 1done"},
         {},
         {"blocks count=1 minutes=5"}},
        {"missing and negative minutes count as nothing, the done block still counts",
         {workBlock("done", std::nullopt, "A"), workBlock("skipped", -7, "B")},
         {},
         {},
         0,
         1,
         {"A 'Thesis' 0min 1done"},
         {},
         {"blocks count=1 minutes=0"}},
        {"a tiny habit and a full one",
         {},
         {habitLog("h1", day, "tiny"), habitLog("h2", day, "full")},
         {},
         0,
         0,
         {},
         {"h1 tiny", "h2 full"},
         {"habitsWithTiny count=2 tiny=1"}},
        {"skipped logs, other days, deleted logs and unknown habits are not kept",
         {},
         {habitLog("h1", day, "skipped"), habitLog("h2", "2025-06-09", "full"),
          habitLog("ghost", day, "full"),
          [] {
              // This log would count but for its deletedAt, so that alone must keep h3 out.
              auto l = habitLog("h3", day, "full");
              l.deletedAt = 5;
              return l;
          }()},
         {},
         0,
         0,
         {},
         {},
         {}},
        {"the last log of a habit wins, in the order first seen",
         {},
         {habitLog("h2", day, "tiny"), habitLog("h1", day, "full"), habitLog("h2", day, "full"),
          habitLog("h1", day, "skipped")},
         {},
         0,
         0,
         {},
         {"h2 full"},
         {"habits count=1 tiny=0"}},
        {"undone tasks are taken back, never below zero",
         {},
         {},
         {"task_done", "task_done", "task_done", "task_reopened", "task_reopened", "task_reopened",
          "task_reopened"},
         0,
         0,
         {},
         {},
         {}},
        {"every win in its order",
         {workBlock("done", 25, "A")},
         {habitLog("h1", day, "full")},
         {"block_extended", "parking_captured", "breadcrumb_saved", "task_done", "task_done",
          "task_reopened", "breadcrumb_saved", "block_paused"},
         25,
         1,
         {"A 'Thesis' 25min 1done"},
         {"h1 full"},
         {"blocks count=1 minutes=25", "habits count=1 tiny=0", "tasks count=1",
          "breadcrumbs count=2", "captured count=1", "flow count=1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DaySummary s =
            summariseDay(day, c.blocks, projects, habits, c.logs, eventsOf(c.events), 0);
        EXPECT_EQ(s.date, day);
        EXPECT_EQ(s.focusMinutes, c.focusMinutes);
        EXPECT_EQ(s.workBlocksDone, c.workBlocksDone);
        // Matched in order: groups run from most minutes to fewest, and equal ones stay in the
        // order their blocks came.
        EXPECT_THAT(describe(s.projects), ElementsAreArray(c.projects));
        // The last result of a habit decides. The logs h2 tiny, h1 full, h2 full, h1 skipped leave
        // just "h2 full", because the later skip takes h1 out again.
        std::vector<std::string> kept;
        for (const auto& h : s.habitsKept) {
            kept.push_back(h.habitId + " " + h.result);
        }
        EXPECT_THAT(kept, ElementsAreArray(c.kept));
        EXPECT_THAT(describe(s.wins), ElementsAreArray(c.wins));
        EXPECT_EQ(s.quietDay, c.wins.empty());
    }
}

TEST(SummariseDay, KeepsTheLookupTextsAndTheOpenParkingCount) {
    const DaySummary s = summariseDay(day, {workBlock("done", 25, "A")}, projects, habits,
                                      {habitLog("h3", day, "tiny")},
                                      eventsOf({"parking_captured", "parking_captured"}), 7);
    ASSERT_EQ(s.projects.size(), 1u);
    EXPECT_EQ(s.projects[0], (ProjectFocus{"A", "Thesis", "#Thesis", "icon-Thesis", 1, 25}));
    EXPECT_THAT(s.habitsKept, ElementsAre(KeptHabit{"h3", "Read", "icon-Read", "tiny"}));
    // Two captures are counted from the events, while the 7 below is the last argument passed
    // through: the open count is not worked out from the day's events.
    EXPECT_EQ(s.thoughtsCaptured, 2);
    EXPECT_EQ(s.parkingToReview, 7);
    EXPECT_EQ(tinyHabitCount(s), 1);
}

// The wins are shown through the catalogue: every key the summary can produce
// must be there, with a plural pair when it carries a count, and must use no
// placeholder the win does not fill.
TEST(SummariseDay, EveryWinHasItsCatalogueTextsAndParams) {
    // Found from the path of this source file, so the test reads the catalogue in the source tree,
    // which must be in place when it runs.
    const auto path =
        std::filesystem::path(__FILE__).parent_path() / "../../src/ui/catalogue/en.json";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    const auto catalogue = nlohmann::json::parse(in);

    const DaySummary rich = summariseDay(
        day, {workBlock("done", 25, "A")}, projects, habits, {habitLog("h1", day, "tiny")},
        eventsOf({"block_extended", "parking_captured", "breadcrumb_saved", "task_done"}), 0);
    // One day cannot earn all the wins: blocks rules out minutes, and habitsWithTiny rules out
    // habits. Two more days supply the missing pair, each with a single record so that the wanted
    // win comes first.
    std::vector<Win> wins = rich.wins;
    wins.push_back(summariseDay(day, {workBlock("skipped", 5)}, {}, {}, {}, {}, 0).wins.at(0));
    wins.push_back(
        summariseDay(day, {}, {}, habits, {habitLog("h1", day, "full")}, {}, 0).wins.at(0));
    std::set<std::string> keys;
    for (const auto& win : wins) {
        keys.insert(win.key);
        const std::string key = winMessageKey(win);
        ASSERT_TRUE(key.starts_with("summary.wins."));
        const auto& leaves = catalogue["summary"]["wins"];
        // A win with a count needs both a _one and an _other text. The minutes win carries no
        // count and is looked up by its bare key.
        const bool counted = std::any_of(win.params.begin(), win.params.end(),
                                         [](const auto& p) { return p.first == "count"; });
        const std::vector<std::string> forms =
            counted ? std::vector<std::string>{win.key + "_one", win.key + "_other"}
                    : std::vector<std::string>{win.key};
        for (const auto& form : forms) {
            SCOPED_TRACE(form);
            ASSERT_TRUE(leaves.contains(form));
            const std::string text = leaves[form];
            const std::regex placeholder(R"(\{\{(\w+)\}\})");
            for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
                 it != std::sregex_iterator(); ++it) {
                const std::string name = (*it)[1];
                // Checked in one direction: a text may leave a parameter unused, but a placeholder
                // without a parameter has nothing to fill it.
                EXPECT_TRUE(std::any_of(win.params.begin(), win.params.end(), [&](const auto& p) {
                    return p.first == name;
                })) << name;
            }
        }
    }
    // The full set guards the loop above: if the three days stopped producing a key, its texts
    // would go unchecked without notice.
    EXPECT_EQ(keys, (std::set<std::string>{"blocks", "minutes", "habits", "habitsWithTiny", "tasks",
                                           "breadcrumbs", "captured", "flow"}));
}

} // namespace
} // namespace qm
