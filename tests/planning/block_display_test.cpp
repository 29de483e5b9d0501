/*
 * Pins which source wins when a block is turned into a title, icon and colour. The fixture fills
 * lists of projects, habits and tasks, show() passes them to blockDisplay with the bracketing
 * lookup, and the tests compare whole BlockDisplay values. A title in brackets therefore came from
 * the catalogue, and one without brackets came from the data or the block's own label.
 */
#include "planning/block_display.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qm {
namespace {

// Catalogue stand-in: the key in brackets, so the test sees which text was asked for.
const MessageLookup lookup = [](const std::string& key, const auto&) { return "[" + key + "]"; };

Block work(std::string label = "") {
    Block b;
    b.kind = "work";
    b.label = std::move(label);
    return b;
}

// Ids stay unset, so a test that needs a habit, task or project link sets it afterwards.
Block ofKind(std::string kind, std::string label = "") {
    Block b;
    b.kind = std::move(kind);
    b.label = std::move(label);
    return b;
}

class BlockDisplayTest : public ::testing::Test {
protected:
    BlockDisplayTest() {
        Project writing;
        writing.id = "p1";
        writing.name = "Writing";
        writing.icon = "\u270D\uFE0F";
        writing.colour = "#FF6B61";
        Project archived;
        archived.id = "p2";
        archived.name = "Old thing";
        archived.icon = "\U0001F4E6";
        archived.colour = "#123ABC";
        archived.status = "archived";
        projects = {writing, archived};

        Habit walk;
        walk.id = "h1";
        walk.name = "Walk";
        walk.icon = "\U0001F6B6";
        // This habit gets no icon, so the tests can see the fallback icon next to a name that was
        // found.
        Habit plain;
        plain.id = "h2";
        plain.name = "Plain";
        habits = {walk, plain};

        Task report;
        report.id = "t1";
        report.title = "Send the report";
        tasks = {report};
    }

    BlockDisplay show(const Block& b) const {
        return blockDisplay(b, BlockDisplayContext{projects, habits, tasks}, lookup);
    }

    std::vector<Project> projects;
    std::vector<Habit> habits;
    std::vector<Task> tasks;
};

TEST_F(BlockDisplayTest, WorkBlocks) {
    Block quick = work("tasks");
    quick.projectId = "p1"; // the quick-tasks label wins over a project
    EXPECT_EQ(show(quick), (BlockDisplay{"[blocks.quickTasks]", "\u2705", "#7C6FE0"}));

    // With both ids set the task wins outright: its title is shown, and the project's icon and
    // colour are not used.
    Block task = work();
    task.taskId = "t1";
    task.projectId = "p1";
    EXPECT_EQ(show(task), (BlockDisplay{"Send the report", "\U0001F4CC", "#7C6FE0"}));
    // An id that matches no task still counts as a task block. The title falls back to the
    // catalogue, not to the project that is also set.
    task.taskId = "unknown";
    EXPECT_EQ(show(task), (BlockDisplay{"[blocks.task]", "\U0001F4CC", "#7C6FE0"}));

    Block project = work();
    project.projectId = "p1";
    EXPECT_EQ(show(project), (BlockDisplay{"Writing", "\u270D\uFE0F", "#FF6B61"}));
    // Archived projects are still looked up, so blocks that point at one keep its name, icon and
    // colour.
    project.projectId = "p2";
    EXPECT_EQ(show(project), (BlockDisplay{"Old thing", "\U0001F4E6", "#123ABC"}));

    Block missingProject = work();
    missingProject.projectId = "nope";
    // Three inputs share this result: a project id with no match, no link at all, and a label that
    // means something on a break but not on work.
    const BlockDisplay open{"[blocks.openFocus]", "\U0001F3AF", "--qm-coral"};
    EXPECT_EQ(show(missingProject), open);
    EXPECT_EQ(show(work()), open);
    EXPECT_EQ(show(work("lunch")), open); // a work block is never lunch
}

TEST_F(BlockDisplayTest, HabitBlocks) {
    Block h = ofKind("habit");
    h.habitId = "h1";
    EXPECT_EQ(show(h), (BlockDisplay{"Walk", "\U0001F6B6", "--qm-teal"}));
    h.habitId = "h2";
    EXPECT_EQ(show(h), (BlockDisplay{"Plain", "\U0001F331", "--qm-teal"}));
    h.habitId = "deleted-long-ago";
    EXPECT_EQ(show(h), (BlockDisplay{"[blocks.habit]", "\U0001F331", "--qm-teal"}));
    // No id and an id with no match give the same fallback.
    h.habitId.reset();
    EXPECT_EQ(show(h), (BlockDisplay{"[blocks.habit]", "\U0001F331", "--qm-teal"}));
}

TEST_F(BlockDisplayTest, Breaks) {
    EXPECT_EQ(show(ofKind("break", "lunch")),
              (BlockDisplay{"[blocks.lunch]", "\U0001F96A", "--qm-sun"}));
    // The label "break" and an empty label both give the catalogue title. Other text, such as
    // "Coffee with Sam", is shown as written with the same icon and colour.
    const BlockDisplay brk{"[blocks.break]", "\u2615", "--qm-sun"};
    EXPECT_EQ(show(ofKind("break", "break")), brk);
    EXPECT_EQ(show(ofKind("break")), brk);
    EXPECT_EQ(show(ofKind("break", "Coffee with Sam")),
              (BlockDisplay{"Coffee with Sam", "\u2615", "--qm-sun"}));
}

TEST(BlockDisplayEmptyContext, FallsBackToCatalogueTexts) {
    Block task = work();
    task.taskId = "t1";
    EXPECT_EQ(blockDisplay(task, {}, lookup).title, "[blocks.task]");
}

} // namespace
} // namespace qm
