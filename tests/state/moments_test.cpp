/*
 * Checks what the store shows, plays and logs around its actions: celebration moments, sounds and
 * events. Tests that need settings or a plan write them before boot(), then act on the store while
 * moving the clock by hand, so the order of advancing and acting decides the minutes and
 * timestamps expected. Missing or failing sound output must not stop an action. The longest test
 * follows one day from continuing a session to planning a new one.
 */
#include "state/store_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using Sound = std::pair<std::string, double>;

TEST_F(StoreTest, EachCelebrationGetsTheNextKey) {
    boot();
    store->celebrate("nod", "taskDone");
    ASSERT_NE(state().moment, nullptr);
    EXPECT_EQ(*state().moment, (Moment{"nod", "taskDone", nullptr, std::nullopt, 1}));
    // Kept so that the second, otherwise equal celebration can be told apart: it must be a new
    // object with key 2, not an edit of the first. Dismissing does not reset the count, so the
    // third gets key 3.
    const auto first = state().moment;
    store->celebrate("nod", "taskDone");
    EXPECT_EQ(state().moment->key, 2);
    EXPECT_NE(state().moment, first);
    store->dismissMoment();
    EXPECT_EQ(state().moment, nullptr);
    store->celebrate("celebrate", "sessionDone", {{"minutes", 80}}, true);
    EXPECT_EQ(*state().moment,
              (Moment{"celebrate", "sessionDone", Json({{"minutes", 80}}), true, 3}));
}

TEST_F(StoreTest, CelebratingDoesNotNotifyListeners) {
    boot();
    int notified = 0;
    store->addListener([&] { ++notified; });
    store->celebrate("nod", "tiny");
    store->sound("pop");
    store->dismissMoment();
    EXPECT_EQ(notified, 0);
}

TEST_F(StoreTest, SoundsPlayAtTheSetVolumeOnlyWhenSwitchedOn) {
    repos->settings.set("soundVolume", 0.8);
    boot();
    store->sound("pop");
    EXPECT_THAT(ports->sounds, ElementsAre(Sound{"pop", 0.8}));
    // The switch takes effect without another boot(): the count below stays at the one sound
    // played before it.
    store->updateSettings({{"soundsEnabled", false}});
    store->sound("pop");
    EXPECT_EQ(ports->sounds.size(), 1u);
}

TEST_F(StoreTest, WithoutTheMascotFinishingSetsNoMomentButStillPlaysItsSound) {
    repos->settings.set("mascotEnabled", false);
    addPlan({block("w1", "work", at("09:00"), 40)});
    boot();
    store->startBlock("w1");
    advanceMinutes(40);
    store->finishActive("completed");
    EXPECT_EQ(state().moment, nullptr);
    EXPECT_THAT(ports->sounds, ElementsAre(Sound{"success", 0.5}));
    EXPECT_EQ(storedBlock("w1")->status, "done");
}

TEST_F(StoreTest, NoAudioOutputNeverFailsTheAction) {
    ports->failSounds = true;
    addPlan({block("w1", "work", at("09:00"), 40)});
    boot();
    store->startBlock("w1");
    advanceMinutes(40);
    EXPECT_NO_THROW(store->finishActive("completed"));
    EXPECT_EQ(state().moment->text, "blockDone");
    EXPECT_EQ(state().active, nullptr);
}

TEST_F(StoreTest, ANullPortsObjectDoesNothing) {
    store = std::make_unique<ApplicationStore>([this] { return clock; });
    addPlan({block("w1", "work", at("09:00"), 40)});
    boot();
    // This store is built with a clock and no ports. Opening the mini timer is switched on so that
    // startBlock() has a reason to turn to the desktop, as finishing has with its sound.
    store->updateSettings({{"openMiniTimerOnStart", true}});
    store->startBlock("w1");
    advanceMinutes(40);
    EXPECT_NO_THROW(store->finishActive("completed"));
    // w1 is done and nothing else is planned, so quickStart() opens the session prompt.
    EXPECT_NO_THROW(store->quickStart());
    EXPECT_TRUE(state().sessionPromptOpen);
}

// Every event the session actions append, with its exact payload, in the
// order a day of work produces them.
TEST_F(StoreTest, SessionEventsCarryExactlyTheirPayloads) {
    const auto project = addProject("Thesis");
    const auto habit = addHabit("Stretch");
    Block w1 = block("w1", "work", at("09:00"), 40);
    w1.projectId = project.id;
    Block h1 = block("h1", "habit", at("09:40"), 5);
    h1.habitId = habit.id;
    const DayPlan plan = addPlan({w1, h1, block("w2", "work", at("09:45"), 40)});
    boot();

    std::vector<std::pair<std::string, Json>> expected;
    setClock("09:05");
    store->continueSession();
    // 85 is 40 + 5 + 40. lateByMs is 0 at 09:05 although w1 was planned for 09:00, because
    // continuing moves the plan to the clock before the block starts.
    expected.push_back({"session_continued", {{"planId", plan.id}, {"minutes", 85}}});
    expected.push_back({"block_started",
                        {{"blockId", "w1"},
                         {"kind", "work"},
                         {"projectId", project.id},
                         {"habitId", nullptr},
                         {"lateByMs", 0}}});
    advanceMinutes(10);
    store->togglePause();
    expected.push_back({"block_paused", {{"blockId", "w1"}}});
    advanceMinutes(2);
    store->togglePause();
    expected.push_back({"block_resumed", {{"blockId", "w1"}}});
    store->extend();
    expected.push_back(
        {"block_extended", {{"blockId", "w1"}, {"minutes", 15}, {"projectId", project.id}}});
    advanceMinutes(18);
    store->finishActive("completed");
    // 10 minutes before the pause and 18 after it give 28; the 2 paused minutes are left out.
    expected.push_back({"block_completed",
                        {{"blockId", "w1"},
                         {"kind", "work"},
                         {"projectId", project.id},
                         {"habitId", nullptr},
                         {"minutes", 28}}});

    advanceMinutes(1);
    // w1 finished at 09:35 and the clock is now at 09:36. A difference of one minute means that
    // h1, first planned for 09:40, was moved up to the moment w1 finished.
    const Instant late = clock - memoryBlock("h1")->plannedStart;
    EXPECT_EQ(late, msPerMinute);
    store->startBlock("h1", 2.0);
    expected.push_back({"block_started",
                        {{"blockId", "h1"},
                         {"kind", "habit"},
                         {"projectId", nullptr},
                         {"habitId", habit.id},
                         {"lateByMs", late},
                         {"starter", true},
                         {"minutes", 2}}});
    advanceMinutes(2);
    store->togglePause();
    expected.push_back({"block_paused", {{"blockId", "h1"}}});
    // Running a paused block for 3 minutes resumes it with a single event, marked as a starter.
    // The skip below then reports 3 minutes as well, but as a sum: 2 from the first run and 1 from
    // this one.
    store->runActiveFor(3);
    expected.push_back({"block_resumed", {{"blockId", "h1"}, {"starter", true}, {"minutes", 3}}});
    advanceMinutes(1);
    store->finishActive("skipped");
    expected.push_back({"block_skipped",
                        {{"blockId", "h1"},
                         {"kind", "habit"},
                         {"projectId", nullptr},
                         {"habitId", habit.id},
                         {"minutes", 3}}});

    store->savePlan("low", {project.id}, {workDraft(project.id, clock, 25)}, 30);
    // The day already has a plan, so saving logs an update under the same plan id. blocks counts
    // the one draft passed in, not the blocks already finished.
    expected.push_back({"plan_updated", {{"planId", plan.id}, {"energy", "low"}, {"blocks", 1}}});
    expected.push_back({"session_planned", {{"planId", plan.id}, {"minutes", 30}, {"blocks", 1}}});

    const auto log = events();
    ASSERT_EQ(log.size(), expected.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].type, expected[i].first);
        EXPECT_EQ(log[i].payload, expected[i].second);
    }
    EXPECT_EQ(log.front().timestamp, at("09:05"));
    EXPECT_EQ(log.back().timestamp, clock);
}

TEST_F(StoreTest, SavingTheFirstPlanOfTheDayLogsItsCreation) {
    boot();
    store->savePlan("high", {}, {workDraft(std::nullopt, clock, 50)}, 120);
    const auto log = events();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].type, "plan_created");
    EXPECT_EQ(log[0].payload,
              Json({{"planId", state().plan->id}, {"energy", "high"}, {"blocks", 1}}));
    EXPECT_EQ(log[1].type, "session_planned");
}

TEST_F(StoreTest, AnExtensionShortenedByTheCapLogsItsFractionalMinutes) {
    repos->settings.set("blockCapMinutes", 50.5);
    addPlan({block("w1", "work", at("09:00"), 40)});
    boot();
    store->startBlock("w1");
    ASSERT_TRUE(store->extend());
    // The usual 15 minutes would make 55, past the cap of 50.5, so the extension is cut to 50.5 -
    // 40 = 10.5.
    EXPECT_EQ(events().back().payload.at("minutes"), 10.5);
}

} // namespace
} // namespace qm::test
