// Planning runs on every change of the session prompt and after every store
// action, so both must stay far below a frame.

#include "planning/replanning.h"
#include "planning/session_planner.h"
#include "model/time.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using namespace qm;

// A fixed date keeps the input the same whatever day the benchmark runs.
constexpr const char* day = "2025-06-02";

// The id doubles as the name. Without fixedAt the type keeps the default of Habit.
Habit habit(const std::string& id, std::int64_t minutes, const char* fixedAt = nullptr) {
    Habit h;
    h.id = id;
    h.name = id;
    h.defaultMinutes = minutes;
    if (fixedAt != nullptr) {
        h.type = "fixed";
        h.fixedTime = fixedAt;
    }
    return h;
}

// Call before turning clock times into instants: tzset makes the C library take up the changed TZ.
void useBerlinTime() {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
}

// A 12-hour session with lunch, six floating and two fixed habits and ten tasks first.
void BM_PlanSession12Hours(benchmark::State& state) {
    useBerlinTime();
    PlanRequest request;
    // Twenty seconds past the minute, so the planner gets a start that is not on a whole minute.
    // The session ends at 19:00:20, so both fixed habits fall inside it.
    request.start = clockTimeOn(day, "07:00") + 20'000;
    request.minutes = 720;
    request.workMinutes = 40;
    request.focusProjects = {{"p1", 2}, {"p2", 1}, {"p3", 1}};
    request.habits = {habit("walk", 10),
                      habit("stretch", 5),
                      habit("water", 2),
                      habit("breathe", 2),
                      habit("eyes", 2),
                      habit("tidy", 5),
                      habit("reading", 15, "10:00"),
                      habit("journal", 10, "16:00")};
    // One quick-task entry of 25 minutes without an id, plus the nine named tasks below, makes the
    // ten.
    request.tasksFirst.push_back({TaskQueueKind::quickTasks, 25, ""});
    for (int i = 0; i < 9; ++i) {
        request.tasksFirst.push_back({TaskQueueKind::task, 0, "task-" + std::to_string(i)});
    }
    for (auto _ : state) {
        // Keeps the compiler from dropping a call whose result nobody reads. The request is built
        // outside the loop and is not timed.
        benchmark::DoNotOptimize(planSession(request));
    }
}
BENCHMARK(BM_PlanSession12Hours)->Unit(benchmark::kMicrosecond);

// A day of 40 blocks: a few already run, one running, the rest planned, with
// lunch and two fixed-time habits pinned.
void BM_ReplanDay40Blocks(benchmark::State& state) {
    useBerlinTime();
    const std::vector<Habit> habits = {habit("walk", 10), habit("reading", 15, "10:00"),
                                       habit("journal", 10, "16:00")};
    std::vector<Block> blocks;
    Instant cursor = clockTimeOn(day, "07:00");
    for (int i = 0; i < 40; ++i) {
        Block b;
        b.id = newId();
        b.dayPlanId = "plan";
        b.sortOrder = i;
        b.plannedStart = cursor;
        // Three done, one active and 36 planned.
        b.status = i < 3 ? "done" : i == 3 ? "active" : "planned";
        // The special indexes 14, 8 and 30 are all even, so they have to be tested before the odd
        // and even split. That leaves 20 walks and 17 work blocks.
        if (i == 14) {
            b.kind = "break";
            b.label = "lunch";
            b.anchored = true;
            b.plannedMinutes = 45;
        } else if (i == 8 || i == 30) {
            b.kind = "habit";
            b.habitId = i == 8 ? "reading" : "journal";
            b.anchored = true;
            b.plannedMinutes = 15;
        } else if (i % 2 == 1) {
            b.kind = "habit";
            b.habitId = "walk";
            b.plannedMinutes = 10;
        } else {
            b.kind = "work";
            b.projectId = "p1";
            b.plannedMinutes = 25;
        }
        cursor += b.plannedMinutes * msPerMinute;
        blocks.push_back(b);
    }
    const Settings settings;
    // The active block was planned for 08:00 to 08:10 but now ends at 08:59, so the day runs 49
    // minutes late. The next three blocks, planned for 08:10, 08:35 and 08:45, should already have
    // begun.
    const Instant now = clockTimeOn(day, "08:47");
    const Instant activeEndsAt = now + 12 * msPerMinute;
    for (auto _ : state) {
        benchmark::DoNotOptimize(replanDay(day, blocks, habits, settings, now, activeEndsAt));
    }
}
BENCHMARK(BM_ReplanDay40Blocks)->Unit(benchmark::kMicrosecond);

} // namespace
