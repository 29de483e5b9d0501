// The welcome tour's two ways out: finishing with the user's answers and loading the
// example content. Each is one transaction, so a fault at any write leaves nothing behind.

#include "state/store_comparison.h"
#include "state/store_fixture.h"
#include "storage/sample_data.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qm::test {
namespace {

// Seeds one project before boot, so the tests can see that a tour action adds to existing content
// instead of replacing it. The listener is attached after boot, so notified counts what the tested
// action announces and nothing from start-up.
class WelcomeActionsTest : public StoreTest {
protected:
    WelcomeActionsTest() {
        addProject("Already here");
        boot();
        store->addListener([this] { ++notified; });
    }

    static std::vector<NewProject> answersProjects() {
        return {{.name = "Write my novel", .colour = "#2A9D8F", .icon = "📚"},
                {.name = "Garden shed", .colour = "#F4B740", .icon = "💻"}};
    }
    static std::vector<NewHabit> answersHabits() {
        return {{.name = "Stretch", .tinyVersion = "One roll", .defaultMinutes = 5},
                {.name = "Walk", .defaultMinutes = 10}};
    }
    // Carries onboardingDone along with the hours. SampleData is given no such flag below, so
    // loadSample has to end the tour by itself.
    static Json answersSettings() {
        return {{"workStart", "08:30"},
                {"workEnd", "16:00"},
                {"lunchEnabled", false},
                {"onboardingDone", true}};
    }
    void finish() { store->finishTour(answersProjects(), answersHabits(), answersSettings()); }

    // Each project entry pairs a new project with the titles of its tasks: Book gets two, App gets
    // one. The entries in data.tasks belong to no project, which lets a test tell the two kinds
    // apart.
    static SampleData sample() {
        SampleData data;
        data.projects = {{{.name = "Book", .colour = "#FF6B61", .icon = "📚", .nextStep = "Outline"},
                          {"Re-read notes", "Find examples"}},
                         {{.name = "App", .colour = "#2A9D8F", .icon = "💻"}, {"List screens"}}};
        data.habits = {{.name = "Walk"}, {.name = "Stretch"}};
        data.parking = {"Book the dentist", "An idea"};
        data.tasks = {{.title = "Reply", .urgency = "soon"},
                      {.title = "Taxes", .urgency = "later", .size = "block"}};
        return data;
    }

    static std::vector<std::string> names(const std::vector<Project>& projects) {
        std::vector<std::string> out;
        for (const auto& p : projects) {
            out.push_back(p.name);
        }
        return out;
    }

    int notified = 0;
};

TEST_F(WelcomeActionsTest, FinishingStoresProjectsHabitsAndHoursInOrderAndNotifiesOnce) {
    finish();

    EXPECT_EQ(notified, 1);
    // Held in a variable because the loop takes the address of its state, so it has to live as
    // long as the loop. The same checks then run on the live store and on one that read the stored
    // data afresh.
    const auto after = reopened();
    for (const StoreState* s : {&state(), &after->state()}) {
        // Stops the test on a wrong size, since the indexing below would otherwise read past the
        // end.
        ASSERT_EQ(s->projects->size(), 3U);
        EXPECT_EQ(names(*s->projects),
                  (std::vector<std::string>{"Already here", "Write my novel", "Garden shed"}));
        EXPECT_EQ((*s->projects)[1].colour, "#2A9D8F");
        EXPECT_EQ((*s->projects)[2].icon, "💻");
        ASSERT_EQ(s->habits->size(), 2U);
        EXPECT_EQ((*s->habits)[0].name, "Stretch");
        EXPECT_EQ((*s->habits)[0].tinyVersion, "One roll");
        EXPECT_EQ((*s->habits)[1].name, "Walk");
        EXPECT_EQ(s->settings->workStart, "08:30");
        EXPECT_EQ(s->settings->workEnd, "16:00");
        EXPECT_FALSE(s->settings->lunchEnabled);
        EXPECT_TRUE(s->settings->onboardingDone);
    }
}

TEST_F(WelcomeActionsTest, FinishingWithNothingChosenOnlyStoresTheHours) {
    store->finishTour({}, {}, answersSettings());

    // The one project left is the seeded one: empty answer lists must neither add rows nor clear
    // what is already there.
    EXPECT_EQ(state().projects->size(), 1U);
    EXPECT_TRUE(state().habits->empty());
    EXPECT_TRUE(reopened()->state().settings->onboardingDone);
}

TEST_F(WelcomeActionsTest, SampleDataIsLoadedRereadAndEndsTheTour) {
    store->loadSample(sample());

    EXPECT_EQ(notified, 1);
    const auto after = reopened();
    for (const StoreState* s : {&state(), &after->state()}) {
        EXPECT_EQ(names(*s->projects), (std::vector<std::string>{"Already here", "Book", "App"}));
        EXPECT_EQ((*s->projects)[1].nextStep, "Outline");
        EXPECT_EQ(s->habits->size(), 2U);
        EXPECT_EQ(s->parkingOpen, 2);
        EXPECT_TRUE(s->settings->onboardingDone);
        // These are Reply and Taxes. Book's own two tasks are looked up through the repository
        // below, at index 1 because the seeded project comes first.
        ASSERT_EQ(s->tasks->size(), 2U) << "the one-off tasks, not the projects' own";
    }
    EXPECT_EQ(repos->tasks.listByProject((*state().projects)[1].id).size(), 2U);
}

// Every write of either action, made to fail in turn: the file and memory stay as they
// were, nobody hears of it, and once the fault is gone the same action goes through.
TEST_F(WelcomeActionsTest, AFaultAtAnyWriteLeavesNothingBehind) {
    struct Case {
        const char* name;
        std::function<void()> action;
    };
    const Case cases[] = {
        {"finish", [this] { finish(); }},
        {"sample", [this] { store->loadSample(sample()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both snapshots are taken per case, as each case runs on its own database. The tables
        // alone would not do: a rolled back file could still leave the store showing the failed
        // change.
        const Dump before = dumpTables(*conn);
        const StoreState memory = state();
        int failing = 1;
        // Each pass makes a later write fail. An action with four writes throws for 1 to 4 and
        // gets through at 5, where the loop ends.
        for (;; ++failing) {
            conn->failOnWrite(failing);
            notified = 0;
            try {
                c.action();
                break; // fewer writes than `failing`: the action went through
            } catch (const StorageError&) {
            }
            EXPECT_EQ(dumpTables(*conn), before) << "write " << failing;
            expectSameState(state(), memory);
            EXPECT_EQ(notified, 0);
        }
        // The last fault was set for a write that never came, so it is cleared before anything
        // else is written.
        conn->healed();
        // The loop leaves failing one above the number of writes, so this asks for at least three.
        // An action that wrote nothing would get through at 1, and the rollback checks above would
        // never run.
        EXPECT_GT(failing, 3) << "the action makes several writes";
        EXPECT_TRUE(state().settings->onboardingDone);
        // Start the next case from the original content again.
        openDatabase(":memory:");
        addProject("Already here");
        boot();
        // Registered after boot, in the same order as in the constructor. With no listener on the
        // store, the check that notified stays 0 would prove nothing for the next case.
        store->addListener([this] { ++notified; });
    }
}

TEST_F(WelcomeActionsTest, AFailedCommitLeavesNothingBehind) {
    const Dump before = dumpTables(*conn);
    conn->failOnCommit();
    // Here each write succeeds and the fault comes at the very end, so the store must not show the
    // new content before the commit has gone through. The error still has to reach the caller.
    EXPECT_THROW(store->loadSample(sample()), StorageError);
    EXPECT_EQ(dumpTables(*conn), before);
    EXPECT_FALSE(state().settings->onboardingDone);
    EXPECT_EQ(state().projects->size(), 1U);
}

} // namespace
} // namespace qm::test
