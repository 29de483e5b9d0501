/*
 * Builds a reproducible database in one pass: projects and habits first, then a loop over the plan
 * days that writes each day's plan, blocks, habit logs, tasks and parked thoughts, all in one
 * transaction. A local clock feeds the repositories their time, so it has to be moved before each
 * group of writes. Totals from the shape are split over the days by share(), and each day's share
 * of events is a budget that log() counts down. What the day's real actions leave of that budget
 * is filled with pauses, so filling has to come last.
 */
#pragma once
// Five years of a steady user's history written into a database file, so the
// store can be measured against the table sizes it will meet after long use.

#include "model/time.h"
#include "storage/migrations.h"
#include "storage/repositories.h"
#include "storage/sqlite_connection.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace qm::bench {

// The defaults give 1826 - 26 = 1800 plans, so a day gets 16 or 17 blocks, 83 or 84 events and 1
// or 2 tasks.
struct HistoryShape {
    int days = 1826;       // calendar days before today that the history spans
    int skippedDays = 26;  // days without a plan among them
    int blocks = 30'000;   // over all plans
    int events = 150'000;  // over all days
    int tasks = 3'000;     // one-off and project tasks together
    // Counted in days that have a plan, not in calendar days.
    int openTaskDays = 24; // one-off tasks of these last days are still open
};

// Counted while writing. The event count can exceed the shape's number when a day's own actions
// use more than its share.
struct HistorySummary {
    int plans = 0;
    int blocks = 0;
    int events = 0;
    int tasks = 0;
    std::vector<std::string> projectIds; // active projects
};

namespace detail {

// A slice of `total` for part i of n, so the parts add up exactly.
inline int share(int total, int i, int n) {
    // Subtracting two rounded-down running totals carries the remainder along: 10 over 4 parts
    // gives 2, 3, 2, 3. The product is taken in 64 bits so that large totals cannot overflow, and
    // n must not be zero.
    return static_cast<int>(static_cast<std::int64_t>(total) * (i + 1) / n -
                            static_cast<std::int64_t>(total) * i / n);
}

} // namespace detail

// Writes the history ending the day before `today` into a new file at `path`.
inline HistorySummary generateHistory(const std::string& path, const std::string& today,
                                      const HistoryShape& shape = {}) {
    // One day before the first possible plan day, so projects and habits exist before any plan
    // uses them.
    Instant clock = clockTimeOn(addDays(today, -shape.days - 1), "08:00");
    RepositoryOptions options;
    // Captured by reference: assigning to clock changes the time the repositories get from then
    // on. It is declared before them and so outlives them.
    options.now = [&clock] { return clock; };
    std::shared_ptr<SqlConnection> conn = SqliteConnection::open(path);
    applyMigrations(*conn, defaultMigrations(), options.now);
    auto repos = makeRepositories(conn, options);
    // The fixed seed repeats the same choices on every run. Adding or removing a draw anywhere
    // shifts all the later ones.
    std::mt19937 rng(20'251'214);
    auto chance = [&rng](double p) { return std::uniform_real_distribution<>(0, 1)(rng) < p; };
    // Gives 0 to n - 1, so n must be at least 1.
    auto pick = [&rng](int n) { return std::uniform_int_distribution<>(0, n - 1)(rng); };

    HistorySummary out;
    // One transaction, or the generation alone takes minutes.
    conn->execute("BEGIN");

    std::vector<std::string> projectIds;
    const char* names[] = {"Thesis",  "Garden",  "Website", "Taxes",  "Novel", "Guitar",
                           "Kitchen", "Podcast", "Spanish", "Photos", "Bike",  "Budget"};
    for (int i = 0; i < 12; ++i) {
        const auto p =
            repos->projects.create({names[i], "#7C6FE0", "📁", "", i % 3 == 0 ? 2.0 : 1.0});
        // The last three are archived and stay out of projectIds, which leaves nine for plans and
        // tasks to use.
        if (i >= 9) {
            repos->projects.archive(p.id);
        } else {
            projectIds.push_back(p.id);
        }
    }
    out.projectIds = projectIds;

    // The order matters: blocks pick from the first three, the floating ones, while the habit logs
    // go through all four.
    std::vector<Habit> habits;
    habits.push_back(repos->habits.create({"Walk", "a work block", "walk", "step out", "floating",
                                           std::nullopt, 10, "movement", "🚶"}));
    habits.push_back(repos->habits.create({"Stretch", "a work block", "stretch", "reach up",
                                           "floating", std::nullopt, 5, "body", "🧘"}));
    habits.push_back(repos->habits.create(
        {"Water", "a work block", "drink", "sip", "floating", std::nullopt, 2, "body", "💧"}));
    habits.push_back(repos->habits.create({"Read", "dinner", "read", "one page", "fixed",
                                           std::string("20:00"), 15, "learning", "📖"}));

    std::vector<std::string> planDays;
    for (int i = shape.days; i >= 1; --i) {
        planDays.push_back(addDays(today, -i));
    }
    // Spread the days off evenly through the years.
    for (int k = 0; k < shape.skippedDays && !planDays.empty(); ++k) {
        // The list shrinks with each step, so the index is taken modulo the current size. From
        // 1826 days the first removals are at 0, then 7919 % 1825 = 619, then 15838 % 1824 = 1246.
        planDays.erase(planDays.begin() +
                       static_cast<std::ptrdiff_t>((k * 7919) % planDays.size()));
    }
    // With no days left the loop below does not run, so share() never divides by zero.
    const int n = static_cast<int>(planDays.size());

    int tasksLeft = shape.tasks;
    for (int di = 0; di < n; ++di) {
        const std::string& day = planDays[di];
        const Instant start = clockTimeOn(day, "09:00");
        clock = start - 10 * msPerMinute;
        // With nine active projects the two are always different: day 7 takes projects 7 and 10 %
        // 9 = 1.
        const std::vector<std::string> focus = {projectIds[di % projectIds.size()],
                                                projectIds[(di + 3) % projectIds.size()]};
        const char* energies[] = {"low", "medium", "high"};
        const auto plan = repos->dayPlans.upsert(day, energies[pick(3)], focus);
        repos->dayPlans.setSession(plan.id, start, 240 + 30 * pick(6));
        int eventsToday = detail::share(shape.events, di, n);
        // Every event goes through here so that the day's budget and the total stay in step. The
        // time is passed in and need not equal clock.
        auto log = [&](const std::string& type, Json payload, Instant at) {
            repos->events.append(type, std::move(payload), at);
            --eventsToday;
            ++out.events;
        };
        log("plan_created", {{"planId", plan.id}, {"energy", plan.energyLevel}, {"blocks", 10}},
            clock);
        log("session_planned", {{"planId", plan.id}, {"minutes", 240}, {"blocks", 10}}, clock);

        const int blockCount = detail::share(shape.blocks, di, n);
        std::vector<Block> blocks;
        Instant cursor = start;
        int work = 0;
        for (int k = 0; k < blockCount; ++k) {
            Block b;
            b.id = newId();
            b.createdAt = b.updatedAt = clock;
            b.dayPlanId = plan.id;
            b.sortOrder = k;
            b.plannedStart = cursor;
            // Tested first, because the middle index can be even and would otherwise become work.
            // Both 16 and 17 blocks put lunch at index 8, after work, habit, work, break twice
            // over.
            if (k == blockCount / 2) {
                b.kind = "break";
                b.label = "lunch";
                b.anchored = true;
                b.plannedMinutes = 45;
            } else if (k % 2 == 0) {
                b.kind = "work";
                // Counts work blocks rather than k, which is always even here and would pick the
                // same project each time.
                b.projectId = focus[work++ % 2];
                b.plannedMinutes = 40;
            } else if (k % 4 == 1) {
                b.kind = "habit";
                b.habitId = habits[pick(3)].id;
                b.plannedMinutes = 10;
            } else {
                b.kind = "break";
                b.label = "break";
                b.plannedMinutes = 5;
            }
            // Only the last block can stay planned, in about half of the days.
            const bool leftOver = k >= blockCount - 1 && chance(0.5);
            b.status = leftOver ? "planned" : chance(0.1) ? "skipped" : "done";
            if (!leftOver) {
                // Starts up to 4 minutes late. A done block then runs its planned length, a
                // skipped one 0 to 4 minutes.
                b.actualStart = cursor + pick(5) * msPerMinute;
                b.actualMinutes = b.status == "done" ? b.plannedMinutes : pick(5);
                b.actualEnd = *b.actualStart + *b.actualMinutes * msPerMinute;
            }
            // Advances by the planned length, so lateness does not add up over the day.
            cursor += b.plannedMinutes * msPerMinute;
            blocks.push_back(b);
        }
        repos->blocks.insertMany(blocks);
        out.blocks += blockCount;
        ++out.plans;

        for (const auto& b : blocks) {
            // A planned block has no actual times, and the code below dereferences them.
            if (b.status == "planned") {
                continue;
            }
            const Json common = {{"blockId", b.id},
                                 {"kind", b.kind},
                                 {"projectId", b.projectId ? Json(*b.projectId) : Json()},
                                 {"habitId", b.habitId ? Json(*b.habitId) : Json()}};
            Json started = common;
            started["lateByMs"] = *b.actualStart - b.plannedStart;
            log("block_started", started, *b.actualStart);
            Json ended = common;
            ended["minutes"] = *b.actualMinutes;
            log(b.status == "done" ? "block_completed" : "block_skipped", ended, *b.actualEnd);
        }
        for (const auto& h : habits) {
            if (chance(0.6)) {
                // 18:00, nine hours after the start. The task loop later sets the clock back to
                // 10:00, so rows are written by topic and not in order of time.
                clock = start + 9 * 3'600'000LL;
                // "full" stands twice, so it comes up in half of the logs.
                const char* results[] = {"full", "full", "tiny", "skipped"};
                const std::string result = results[pick(4)];
                repos->habitLogs.set(h.id, day, result);
                log(result == "skipped" ? "habit_skipped" : "habit_done_" + result,
                    {{"habitId", h.id}, {"date", day}}, clock);
            }
        }
        clock = start + 3'600'000LL;
        for (int t = detail::share(shape.tasks, di, n); t > 0 && tasksLeft > 0; --t, --tasksLeft) {
            const bool oneOff = chance(0.6);
            const char* urgencies[] = {"today", "soon", "later"};
            NewTask task;
            task.title = "Task " + std::to_string(shape.tasks - tasksLeft);
            task.urgency = urgencies[pick(3)];
            task.size = chance(0.2) ? "block" : "quick";
            if (!oneOff) {
                task.projectId = projectIds[pick(static_cast<int>(projectIds.size()))];
            }
            const auto created = repos->tasks.create(task);
            ++out.tasks;
            log("task_created",
                {{"taskId", created.id},
                 {"urgency", task.urgency},
                 {"size", task.size},
                 {"due", false}},
                clock);
            // With 1800 plans this holds from index 1776 on. One-off tasks from there stay open,
            // while project tasks are closed on every day.
            const bool recent = di >= n - shape.openTaskDays;
            if (oneOff && recent) {
                continue; // still open today
            }
            repos->tasks.update(created.id, {.done = true});
            log("task_done", {{"taskId", created.id}}, clock);
        }
        if (chance(0.5)) {
            const auto item = repos->parking.create("A thought on day " + day);
            log("parking_captured", {{"itemId", item.id}, {"tagged", false}}, clock);
            repos->parking.update(item.id, {.status = std::string("dismissed")});
            log("parking_dismissed", {{"itemId", item.id}}, clock);
        }
        const Instant evening = clockTimeOn(day, "17:30");
        // The rest of the day's share of the log: pauses, as a steady user makes them.
        const int spare = std::max(0, eventsToday - 1);
        // Pair k pauses at k minutes after the start and resumes 30 seconds later, going round the
        // day's blocks in turn.
        for (int k = 0; k < spare / 2; ++k) {
            const auto& b = blocks[static_cast<std::size_t>(k) % blocks.size()];
            log("block_paused", {{"blockId", b.id}}, start + k * 60'000);
            log("block_resumed", {{"blockId", b.id}}, start + k * 60'000 + 30'000);
        }
        if (spare % 2 == 1) {
            log("breadcrumb_saved", {{"projectId", focus[0]}}, evening);
        }
        if (eventsToday > 0) {
            clock = evening;
            log("day_closed",
                {{"date", day}, {"tomorrow", addDays(day, 1)}, {"projectId", focus[0]}}, evening);
        }
    }
    // Until here other connections see none of the rows. If something throws earlier, SQLite rolls
    // them back when the connection closes.
    conn->execute("COMMIT");
    return out;
}

} // namespace qm::bench
