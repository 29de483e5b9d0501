/*
 * Checks that loading a sample set writes each project followed by its own tasks, then habits,
 * parking items and one-off tasks, without logging an event, and that a failure keeps the rows
 * written before it. Both tests pass the same in-memory set to loadSampleData and read the rows
 * back through the fixture's repositories. The first one loads through a second Repositories over
 * a recording connection, which notes the SQL while the rows still land in the fixture's database.
 */
#include "recording_connection.h"
#include "storage/sample_data.h"
#include "storage_fixture.h"

#include <gmock/gmock.h>
#include <regex>

namespace qm {
namespace {

using ::testing::ElementsAre;

// The first one-off task leaves urgency unset so that a test can see the default, while the second
// sets both urgency and size to show that given values are kept.
SampleData sample() {
    return SampleData{
        .projects = {{.project = {.name = "Write my book",
                                  .colour = "#FF6B61",
                                  .icon = "📚",
                                  .nextStep = "Outline chapter 3"},
                      .tasks = {"Re-read chapter 2 notes", "Find three examples"}},
                     {.project = {.name = "Side project app", .colour = "#4ECDC4", .icon = "💻"},
                      .tasks = {"List the screens"}}},
        .habits = {{.name = "Walk", .type = "fixed", .fixedTime = "13:00", .defaultMinutes = 15},
                   {.name = "Water", .type = "floating", .defaultMinutes = 2}},
        .parking = {"Book the dentist", "Idea: a chapter about rituals"},
        .tasks = {{.title = "Reply to the landlord"},
                  {.title = "Do the tax return", .urgency = "later", .size = "block"}},
    };
}

class SampleDataTest : public test::StorageTest {};

TEST_F(SampleDataTest, WritesEverythingInItsOrderWithoutEvents) {
    auto recording = std::make_shared<test::RecordingConnection>(conn);
    Repositories watched(recording, options);
    loadSampleData(watched, sample());

    std::vector<std::string> inserts;
    const std::regex insertInto("^INSERT INTO (\\w+)");
    for (const auto& sql : recording->statements) {
        // Only statements that begin with INSERT INTO match, so other SQL does not count. Group 1
        // is the table name.
        std::smatch m;
        if (std::regex_search(sql, m, insertInto)) {
            inserts.push_back(m[1]);
        }
    }
    // Two tasks after the first project and one after the second show that a project's tasks are
    // written before the next project begins.
    EXPECT_THAT(inserts, ElementsAre("projects", "tasks", "tasks", "projects", "tasks", "habits",
                                     "habits", "parking_items", "parking_items", "tasks", "tasks"));
    EXPECT_TRUE(repos.events.listAll().empty());

    const auto projects = repos.projects.list();
    ASSERT_EQ(projects.size(), 2u);
    EXPECT_EQ(projects[0].nextStep, "Outline chapter 3");
    const auto bookTasks = repos.tasks.listByProject(projects[0].id);
    ASSERT_EQ(bookTasks.size(), 2u);
    EXPECT_EQ(bookTasks[0].title, "Re-read chapter 2 notes");
    // sortOrder counts from 0, so the second task has 1.
    EXPECT_EQ(bookTasks[1].sortOrder, 1);
    EXPECT_EQ(repos.tasks.listByProject(projects[1].id).at(0).title, "List the screens");
    EXPECT_EQ(repos.habits.list().size(), 2u);
    EXPECT_EQ(repos.parking.countOpen(), 2);
    const auto oneOff = repos.tasks.listOneOff(0);
    ASSERT_EQ(oneOff.size(), 2u);
    EXPECT_EQ(oneOff[1].title, "Do the tax return");
    EXPECT_EQ(oneOff[1].urgency, "later");
    EXPECT_EQ(oneOff[1].size, "block");
    // The sample gives no urgency here, so "soon" is the default.
    EXPECT_EQ(oneOff[0].urgency, "soon");
}

TEST_F(SampleDataTest, AFailurePartWayKeepsWhatWasWrittenBeforeIt) {
    SampleData broken = sample();
    // Only the second habit is spoilt, which puts the failure in the middle of the habits.
    broken.habits[1].type = "sometimes";
    EXPECT_THROW(loadSampleData(repos, broken), StorageError);
    EXPECT_EQ(repos.projects.list().size(), 2u);
    // "Walk" was written before the throw and stays. Parking items and one-off tasks come after
    // the habits, so both are still empty.
    EXPECT_EQ(repos.habits.list().size(), 1u);
    EXPECT_EQ(repos.parking.countOpen(), 0);
    EXPECT_TRUE(repos.tasks.listOneOff(0).empty());
}

} // namespace
} // namespace qm
