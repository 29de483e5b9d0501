/*
 * Checks the actions that organise projects, habits, tasks, parked thoughts, the reflection and
 * the end of the day. The tests start from a booted store, call an action and compare memory, the
 * stored rows and the appended events. Rows written straight through the repositories show up in
 * the store's lists after a refresh or loadDay(). Changed lists are replaced, not edited, so
 * comparing pointers tells whether an action touched one. The last tests fail a chosen write and
 * expect memory and the log to stay as they were.
 */
#include "state/store_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

class OrganisingTest : public StoreTest {
protected:
    OrganisingTest() { boot(); }

    std::vector<EventRecord> eventsOf(const std::string& type) const {
        std::vector<EventRecord> found;
        for (const auto& e : events()) {
            if (e.type == type) {
                found.push_back(e);
            }
        }
        return found;
    }
    // Takes the first column of the first row, whatever its name. The query must return a row with
    // an integer there, as COUNT(*) does; std::get throws on another type.
    std::int64_t rowCount(const std::string& sql) const {
        return std::get<std::int64_t>(conn->select(sql).front().begin()->second);
    }
    std::vector<std::string> taskTitles() const {
        std::vector<std::string> titles;
        for (const auto& t : *state().tasks) {
            titles.push_back(t.title);
        }
        return titles;
    }
};

TEST_F(OrganisingTest, ProjectsAreAppendedMergedAndArchivedWithoutEvents) {
    const auto first = store->createProject({.name = "Thesis", .colour = "#111111", .icon = "📚"});
    const auto second = store->createProject({.name = "Garden", .colour = "#222222"});
    EXPECT_EQ(first.sortOrder, 0);
    EXPECT_EQ(second.sortOrder, 1);
    ASSERT_EQ(state().projects->size(), 2u);
    EXPECT_EQ(state().projects->back(), second);

    const auto before = state().projects;
    advanceMinutes(1);
    store->updateProject(first.id, {.name = "Dissertation", .rotationWeight = 2.0});
    EXPECT_NE(state().projects, before) << "a changed list is a new list";
    EXPECT_EQ(before->front().name, "Thesis") << "the old value is never edited";
    // Fields left out of the patch keep their values, so the colour is still #111111 while name
    // and weight change. updatedAt takes the clock, one minute on, and the stored row must equal
    // the one in memory.
    const Project& merged = state().projects->front();
    EXPECT_EQ(merged.name, "Dissertation");
    EXPECT_EQ(merged.rotationWeight, 2.0);
    EXPECT_EQ(merged.colour, "#111111");
    EXPECT_EQ(merged.updatedAt, clock);
    EXPECT_EQ(*repos->projects.get(first.id), merged);

    store->archiveProject(second.id, true);
    // An archived project stays in the list with a changed status, so the same id can be brought
    // back below.
    EXPECT_EQ(state().projects->back().status, "archived");
    EXPECT_EQ(repos->projects.get(second.id)->status, "archived");
    store->archiveProject(second.id, false);
    EXPECT_EQ(repos->projects.get(second.id)->status, "active");
    EXPECT_EQ(state().projects->back().status, "active");
    EXPECT_THAT(events(), IsEmpty());
}

TEST_F(OrganisingTest, BreadcrumbIsTrimmedAndOnlyATextIsLogged) {
    const auto project = store->createProject({.name = "Thesis", .nextStep = "old step"});
    struct Case {
        std::string typed;
        std::string stored;
        std::size_t eventsAfter;
    };
    // eventsAfter is a running total: the blank text stores an empty step and adds no event, so
    // the count goes 1, 1, 2.
    for (const Case& c : {Case{"  Outline chapter 2 \n", "Outline chapter 2", 1},
                          Case{" \t ", "", 1}, Case{"Write", "Write", 2}}) {
        store->saveBreadcrumb(project.id, c.typed);
        EXPECT_EQ(repos->projects.get(project.id)->nextStep, c.stored) << c.typed;
        EXPECT_EQ(state().projects->front().nextStep, c.stored) << c.typed;
        const auto saved = eventsOf("breadcrumb_saved");
        ASSERT_EQ(saved.size(), c.eventsAfter) << c.typed;
        EXPECT_EQ(saved.back().payload, Json({{"projectId", project.id}}));
    }
}

TEST_F(OrganisingTest, HabitsAreCreatedMergedAndRemoved) {
    const auto walk = store->createHabit({.name = "Walk", .defaultMinutes = 10});
    const auto read = store->createHabit(
        {.name = "Read", .type = "fixed", .fixedTime = std::string("20:00"), .defaultMinutes = 15});
    ASSERT_EQ(state().habits->size(), 2u);
    EXPECT_TRUE(state().habits->front().active);
    EXPECT_EQ(state().habits->back().fixedTime, "20:00");

    store->updateHabit(walk.id, {.tinyVersion = std::string("step out"), .active = false});
    EXPECT_EQ(state().habits->front().tinyVersion, "step out");
    EXPECT_FALSE(state().habits->front().active);
    EXPECT_EQ(state().habits->front().name, "Walk");
    EXPECT_EQ(*repos->habits.get(walk.id), state().habits->front());

    store->removeHabit(walk.id);
    ASSERT_EQ(state().habits->size(), 1u);
    EXPECT_EQ(state().habits->front().id, read.id);
    // Removal is a mark on the row: the list drops the habit, while a lookup by id still finds it
    // with deletedAt set.
    EXPECT_TRUE(repos->habits.get(walk.id)->deletedAt.has_value());
    EXPECT_THAT(events(), IsEmpty());
}

TEST_F(OrganisingTest, LoggingAHabitTwiceKeepsOneLogAndTwoEvents) {
    const auto habit = addHabit("Stretch");
    store->logHabit(habit.id, "tiny");
    ASSERT_NE(state().moment, nullptr);
    EXPECT_EQ(state().moment->pose, "nod");
    EXPECT_EQ(state().moment->text, "tiny");

    // The second result takes the place of the first for the same habit and day, so one log saying
    // full remains, while the event log keeps a record of both.
    store->logHabit(habit.id, "full");
    EXPECT_EQ(state().moment->pose, "celebrate");
    EXPECT_EQ(state().moment->text, "habitDone");
    ASSERT_EQ(state().habitLogs->size(), 1u);
    EXPECT_EQ(state().habitLogs->front().result, "full");
    EXPECT_EQ(rowCount("SELECT COUNT(*) FROM habit_logs"), 1);
    EXPECT_THAT(eventTypes(), ElementsAre("habit_done_tiny", "habit_done_full"));
    EXPECT_EQ(events().back().payload, Json({{"habitId", habit.id}, {"date", day}}));
    EXPECT_THAT(ports->sounds, ElementsAre(Pair("success", 0.5), Pair("success", 0.5)));

    // A skip appends its event but must leave the earlier moment and the two sounds alone. The
    // same moment object is expected here, not an equal one.
    const auto momentBefore = state().moment;
    store->logHabit(habit.id, "skipped");
    EXPECT_EQ(eventTypes().back(), "habit_skipped");
    EXPECT_EQ(state().moment, momentBefore) << "a skip is not celebrated";
    EXPECT_EQ(ports->sounds.size(), 2u);
}

TEST_F(OrganisingTest, ClearingAHabitLetsTheNextLogStartAFreshRow) {
    const auto habit = addHabit("Stretch");
    store->logHabit(habit.id, "full");
    // The id is copied first, because clearing empties the list. Clearing marks the row as deleted
    // and does not free it for reuse: the next log gets another id and the marked row stays in the
    // table.
    const std::string cleared = state().habitLogs->front().id;
    store->clearHabit(habit.id);
    EXPECT_THAT(*state().habitLogs, IsEmpty());

    store->logHabit(habit.id, "tiny");
    ASSERT_EQ(state().habitLogs->size(), 1u);
    EXPECT_NE(state().habitLogs->front().id, cleared);
    EXPECT_EQ(rowCount("SELECT COUNT(*) FROM habit_logs WHERE deleted_at IS NOT NULL"), 1);
}

TEST_F(OrganisingTest, CreatedTaskIsTrimmedLoggedAndListed) {
    const auto task = store->createTask(
        {.title = "  Call the bank  ", .urgency = "today", .dueDate = std::string("2025-06-12")});
    EXPECT_EQ(task.title, "Call the bank");
    EXPECT_THAT(taskTitles(), ElementsAre("Call the bank"));
    ASSERT_THAT(eventTypes(), ElementsAre("task_created"));
    // The payload describes the task without its title: due says that a date was given, not which
    // one. size is quick because the task was created without naming a size.
    EXPECT_EQ(events().front().payload,
              Json({{"taskId", task.id}, {"urgency", "today"}, {"size", "quick"}, {"due", true}}));

    store->updateTask(task.id, {.urgency = std::string("later")});
    EXPECT_EQ(state().tasks->front().urgency, "later");
    EXPECT_EQ(eventTypes().size(), 1u);
}

TEST_F(OrganisingTest, TickingATaskOffAndReopeningIt) {
    const auto task = store->createTask({.title = "Pay rent"});
    advanceMinutes(5);
    store->setTaskDone(task.id, true);
    EXPECT_TRUE(state().tasks->front().done) << "done today stays listed";
    EXPECT_EQ(state().tasks->front().doneAt, clock);
    EXPECT_EQ(state().moment->text, "taskDone");
    EXPECT_EQ(state().moment->pose, "nod");
    EXPECT_THAT(ports->sounds, ElementsAre(Pair("success", 0.5)));

    const auto momentKey = state().moment->key;
    // Reopening clears doneAt together with done, so no old completion time stays behind. The
    // unchanged key shows that no further celebration was made.
    store->setTaskDone(task.id, false);
    EXPECT_FALSE(state().tasks->front().done);
    EXPECT_EQ(state().tasks->front().doneAt, std::nullopt);
    EXPECT_EQ(state().moment->key, momentKey) << "reopening is not celebrated";
    EXPECT_THAT(eventTypes(), ElementsAre("task_created", "task_done", "task_reopened"));
    EXPECT_EQ(events().back().payload, Json({{"taskId", task.id}}));

    store->letGoTask(task.id);
    EXPECT_THAT(*state().tasks, IsEmpty());
    EXPECT_TRUE(repos->tasks.listAll().empty());
    EXPECT_EQ(eventTypes().back(), "task_let_go");
}

TEST_F(OrganisingTest, MovingATaskTradesPlacesAndRenumbersTheList) {
    const auto a = store->createTask({.title = "A"});
    advanceMinutes(1);
    const auto b = store->createTask({.title = "B"});
    advanceMinutes(1);
    const auto c = store->createTask({.title = "C"});
    // Two tasks sharing an order: creation decides between them.
    repos->tasks.update(c.id, {.sortOrder = 0});
    // The update went past the store, so its list has to be read again. A and C now share order 0
    // and A is older, while B has a higher order, which gives A, C, B.
    store->refreshTasks();
    EXPECT_THAT(taskTitles(), ElementsAre("A", "C", "B"));

    // Swapping the two stored numbers alone would put B on 0, level with A. The whole list is
    // numbered anew as 0, 1, 2, which also removes the tie.
    store->moveTask(b.id, c.id);
    EXPECT_THAT(taskTitles(), ElementsAre("A", "B", "C"));
    std::vector<std::int64_t> orders;
    for (const auto& t : *state().tasks) {
        orders.push_back(t.sortOrder);
    }
    EXPECT_THAT(orders, ElementsAre(0, 1, 2));

    const auto before = state().tasks;
    store->moveTask(a.id, "not-loaded");
    EXPECT_EQ(state().tasks, before);
}

TEST_F(OrganisingTest, CapturingAThoughtCountsItAndPops) {
    const auto project = addProject("Thesis");
    // Blank text is dropped before it is stored, so neither the count nor the log changes. It
    // makes no sound either: the two pops checked at the end belong to the two captures below.
    store->capture("   ");
    EXPECT_EQ(state().parkingOpen, 0);
    EXPECT_THAT(events(), IsEmpty());

    store->capture("  buy stamps ");
    advanceMinutes(1);
    store->capture("idea for chapter 3", project.id);
    EXPECT_EQ(state().parkingOpen, 2);
    const auto items = repos->parking.list();
    ASSERT_EQ(items.size(), 2u);
    // list() returns the newest first, so back() is the thought about stamps and front() the
    // chapter idea, while events() runs from the oldest on.
    EXPECT_EQ(items.back().text, "buy stamps");
    EXPECT_EQ(items.front().projectId, project.id);
    const auto all = events();
    EXPECT_EQ(all[0].payload, Json({{"itemId", items.back().id}, {"tagged", false}}));
    EXPECT_EQ(all[1].payload, Json({{"itemId", items.front().id}, {"tagged", true}}));
    EXPECT_THAT(ports->sounds, ElementsAre(Pair("pop", 0.5), Pair("pop", 0.5)));
}

TEST_F(OrganisingTest, ParkedThoughtsMoveIntoTasksOrAProjectOrAreDismissed) {
    const auto project = addProject("Thesis");
    const auto toTasks = repos->parking.create("x");
    const auto toProject = repos->parking.create("y");
    const auto dismissed = repos->parking.create("z");
    // The three thoughts went in through the repository, so the store has to read the open count
    // from there first.
    store->refreshParking();
    EXPECT_EQ(state().parkingOpen, 3);

    store->moveParkingToTasks(toTasks.id, " Renew passport ");
    EXPECT_THAT(taskTitles(), ElementsAre("Renew passport"));
    EXPECT_EQ(state().tasks->front().urgency, "soon");
    // Moving to a project keeps the spaces around the title, where moving to tasks trims them. It
    // also logs no task_created, so the log below holds one creation and two moves.
    store->moveParkingToProject(toProject.id, project.id, " Read paper ");
    const auto projectTasks = repos->tasks.listByProject(project.id);
    ASSERT_EQ(projectTasks.size(), 1u);
    EXPECT_EQ(projectTasks.front().title, " Read paper ") << "stored as typed";
    store->dismissParking(dismissed.id);

    EXPECT_EQ(state().parkingOpen, 0);
    const auto items = repos->parking.list();
    for (const auto& item : items) {
        EXPECT_EQ(item.status, item.id == dismissed.id ? "dismissed" : "moved");
    }
    // Moving into tasks and dismissing leave the thought without a project; the move into a
    // project is what sets one.
    for (const auto& item : items) {
        EXPECT_EQ(item.projectId,
                  item.id == toProject.id ? std::optional(project.id) : std::nullopt);
    }
    EXPECT_THAT(eventTypes(),
                ElementsAre("task_created", "parking_moved", "parking_moved", "parking_dismissed"));
    const auto all = events();
    EXPECT_EQ(all[1].payload, Json({{"itemId", toTasks.id}, {"toTasks", true}}));
    EXPECT_EQ(all[2].payload, Json({{"itemId", toProject.id}, {"projectId", project.id}}));
    EXPECT_EQ(all[3].payload, Json({{"itemId", dismissed.id}}));
}

TEST_F(OrganisingTest, ReflectionNeedsAPlan) {
    // The reflection is kept on the day's plan, so without a plan the call has nowhere to store it
    // and logs nothing.
    store->setReflection("Good day");
    EXPECT_THAT(events(), IsEmpty());

    const auto plan = addPlan({});
    store->loadDay();
    store->setReflection("Good day");
    EXPECT_EQ(state().plan->reflection, "Good day");
    EXPECT_EQ(repos->dayPlans.get(plan.id)->reflection, "Good day");
    EXPECT_EQ(events().back().type, "day_reflected");
    EXPECT_EQ(events().back().payload, Json({{"planId", plan.id}}));
}

TEST_F(OrganisingTest, ClosingTheDayNamesTomorrowsFirstProject) {
    const auto project = store->createProject({.name = "Thesis", .nextStep = "Outline"});
    setClock("17:45");
    store->closeDay(project.id, " Draft the intro ");
    EXPECT_TRUE(state().dayClose->closedToday);
    EXPECT_EQ(state().moment->text, "dayClosed");
    EXPECT_EQ(state().moment->pose, "nod");
    EXPECT_EQ(state().projects->front().nextStep, "Draft the intro");
    EXPECT_THAT(eventTypes(), ElementsAre("breadcrumb_saved", "day_closed"));
    EXPECT_EQ(
        events().back().payload,
        Json({{"date", "2025-06-10"}, {"tomorrow", "2025-06-11"}, {"projectId", project.id}}));

    // On the next morning closedToday is false again, but the close of the day before still names
    // the project that startWith holds and suggestFocus() puts first.
    setClock("08:00", "2025-06-11");
    store->loadDay();
    EXPECT_FALSE(state().dayClose->closedToday);
    EXPECT_EQ(state().dayClose->startWith, project.id);
    EXPECT_EQ(store->suggestFocus().front(), project.id);
}

TEST_F(OrganisingTest, ClosingTheDayKeepsAnUnchangedStepAndMayNameNoProject) {
    const auto project = store->createProject({.name = "Thesis", .nextStep = "Outline"});
    // Once trimmed, the text equals the stored step, so no breadcrumb event is logged.
    store->closeDay(project.id, "Outline ");
    EXPECT_THAT(eventTypes(), ElementsAre("day_closed"));

    // Without a project the text is not saved as a step, and the payload leaves out the projectId
    // key instead of setting it to null. This later close also cancels the project that the first
    // one named for tomorrow.
    store->closeDay(std::nullopt, "anything");
    EXPECT_EQ(events().back().payload, Json({{"date", day}, {"tomorrow", "2025-06-11"}}));
    setClock("08:00", "2025-06-11");
    store->loadDay();
    EXPECT_EQ(state().dayClose->startWith, std::nullopt) << "the later close wins";
}

// Every organising action writes first: when its first write fails nothing
// in memory changes and nothing is logged or celebrated.
TEST_F(OrganisingTest, AFailingFirstWriteLeavesMemoryAsItWas) {
    const auto project = store->createProject({.name = "Thesis"});
    const auto habit = store->createHabit({.name = "Walk", .defaultMinutes = 10});
    const auto task = store->createTask({.title = "Pay rent"});
    const auto item = repos->parking.create("thought");
    store->refreshParking();
    addPlan({});
    store->loadDay();
    // The preparation above logs events of its own, so the loop compares with this count and not
    // with zero.
    const std::size_t eventsBefore = events().size();

    // One set of rows serves the whole list, because a failed action must leave them as they were
    // for the next. Capturing by reference works since the lambdas run inside this test.
    const std::vector<std::pair<std::string, std::function<void()>>> actions = {
        {"createProject", [&] { store->createProject({.name = "New"}); }},
        {"updateProject", [&] { store->updateProject(project.id, {.name = std::string("X")}); }},
        {"archiveProject", [&] { store->archiveProject(project.id, true); }},
        {"saveBreadcrumb", [&] { store->saveBreadcrumb(project.id, "step"); }},
        {"createHabit", [&] { store->createHabit({.name = "New"}); }},
        {"updateHabit", [&] { store->updateHabit(habit.id, {.name = std::string("X")}); }},
        {"removeHabit", [&] { store->removeHabit(habit.id); }},
        {"logHabit", [&] { store->logHabit(habit.id, "full"); }},
        {"createTask", [&] { store->createTask({.title = "New"}); }},
        {"setTaskDone", [&] { store->setTaskDone(task.id, true); }},
        {"letGoTask", [&] { store->letGoTask(task.id); }},
        {"capture", [&] { store->capture("thought"); }},
        {"moveParkingToTasks", [&] { store->moveParkingToTasks(item.id, "T"); }},
        {"dismissParking", [&] { store->dismissParking(item.id); }},
        {"setReflection", [&] { store->setReflection("text"); }},
        {"closeDay", [&] { store->closeDay(std::nullopt, ""); }},
    };
    for (const auto& [name, action] : actions) {
        // The copy points to the same lists as the store, so the comparisons below ask whether
        // those very objects are still in place, which is stricter than equal contents.
        const StoreState before = state();
        conn->failOnWrite(1);
        EXPECT_THROW(action(), StorageError) << name;
        conn->healed();
        EXPECT_EQ(state().projects, before.projects) << name;
        EXPECT_EQ(state().habits, before.habits) << name;
        EXPECT_EQ(state().habitLogs, before.habitLogs) << name;
        EXPECT_EQ(state().tasks, before.tasks) << name;
        EXPECT_EQ(state().plan, before.plan) << name;
        EXPECT_EQ(state().dayClose, before.dayClose) << name;
        EXPECT_EQ(state().parkingOpen, before.parkingOpen) << name;
        EXPECT_EQ(state().moment, before.moment) << name;
        EXPECT_EQ(events().size(), eventsBefore) << name;
    }
    EXPECT_TRUE(ports->sounds.empty());
}

// When the event cannot be appended the task's row is rolled back with it,
// so the box stays unticked on screen and in the file.
TEST_F(OrganisingTest, AFailingEventUndoesTheWholeAction) {
    const auto task = store->createTask({.title = "Pay rent"});
    const auto tasksBefore = state().tasks;
    // Armed after createTask(), so the count starts with setTaskDone(): its first write, the
    // task's row, goes through and its second, the event, fails.
    conn->failOnWrite(2);
    EXPECT_THROW(store->setTaskDone(task.id, true), StorageError);
    EXPECT_EQ(state().tasks, tasksBefore);
    EXPECT_EQ(state().moment, nullptr);
    EXPECT_FALSE(repos->tasks.listAll().front().done);
}

} // namespace
} // namespace qm::test
