// The store against five years of history in a real database file: start-up
// must stay well below a blink, and every action must feel instant.

#include "history_generator.h"
#include "model/time.h"
#include "state/application_store.h"
#include "storage/database_file.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using namespace qm;

constexpr const char* today = "2026-06-15";

Instant fakeNow = 0;
const Clock benchClock = [] { return fakeNow; };

struct HistoryFile {
    std::filesystem::path dir;
    std::string path;
    bench::HistorySummary summary;

    HistoryFile() {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillmoth-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        dir = pattern;
        path = (dir / "quillmoth.db").string();
        summary = bench::generateHistory(path, today);
    }
    ~HistoryFile() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

// Generated on first use and shared by every benchmark of the run.
const HistoryFile& history() {
    static const HistoryFile file;
    return file;
}

std::shared_ptr<Repositories> openHistory() {
    return openRepositories(history().path, true, {benchClock, newId});
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Times only `step`; `prepare` runs before it, untimed, every iteration.
void measure(benchmark::State& state, const std::function<void()>& prepare,
             const std::function<void()>& step) {
    std::vector<double> ms;
    for (auto _ : state) {
        prepare();
        const auto begin = std::chrono::steady_clock::now();
        step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000);
    }
    state.counters["median_ms"] = median(ms);
    state.counters["plans"] = history().summary.plans;
    state.counters["blocks"] = history().summary.blocks;
    state.counters["events"] = history().summary.events;
    state.counters["tasks"] = history().summary.tasks;
}

// A store on the history file with a three-hour plan saved. Each one lives
// in its own stretch of days after the history and moves on to the next day
// once a day holds as many blocks as a real one, so no day grows beyond what
// a user would make of it.
struct RunningDay {
    static constexpr int daysApart = 120;
    static constexpr std::size_t blocksPerDay = 20;
    static inline int made = 0;

    std::shared_ptr<Repositories> repos;
    ApplicationStore store{benchClock};
    std::string day = addDays(today, daysApart* made++);

    RunningDay() : repos(openHistory()) {
        fakeNow = clockTimeOn(day, "08:00");
        store.init(repos);
        replan();
    }

    void replan() {
        const auto focus = store.suggestFocus();
        std::vector<std::string> habitIds;
        for (const auto& h : *store.state().habits) {
            habitIds.push_back(h.id);
        }
        store.savePlan("medium", focus, store.draftSession(180, "medium", focus, habitIds), 180);
    }

    void nextDay() {
        if (store.state().active) {
            store.finishActive("completed");
        }
        day = addDays(day, 1);
        fakeNow = clockTimeOn(day, "08:00");
        store.loadDay();
    }

    void ensurePlannedBlock() {
        if (plannedBlocksLeft() > 0) {
            return;
        }
        if (store.state().blocks->size() >= blocksPerDay) {
            nextDay();
        }
        replan();
    }

    std::size_t plannedBlocksLeft() const {
        const auto& blocks = *store.state().blocks;
        return static_cast<std::size_t>(std::count_if(
            blocks.begin(), blocks.end(), [](const Block& b) { return b.status == "planned"; }));
    }
};

void BM_Init(benchmark::State& state) {
    history();
    std::shared_ptr<Repositories> repos;
    std::unique_ptr<ApplicationStore> store;
    std::int64_t sqliteBefore = 0;
    measure(
        state,
        [&] {
            fakeNow = clockTimeOn(today, "08:00");
            store.reset();
            repos = openHistory();
            store = std::make_unique<ApplicationStore>(benchClock);
            sqlite3_memory_highwater(1);
            sqliteBefore = sqlite3_memory_used();
        },
        [&] { store->init(repos); });
    // What start-up makes the engine hold at most, its page cache above all.
    state.counters["sqlite_peak_KiB"] =
        static_cast<double>(sqlite3_memory_highwater(0) - sqliteBefore) / 1024;
}
BENCHMARK(BM_Init)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_StartBlock(benchmark::State& state) {
    history();
    RunningDay day;
    measure(
        state,
        [&] {
            if (day.store.state().active) {
                day.store.finishActive("completed");
            }
            day.ensurePlannedBlock();
            fakeNow += msPerMinute;
        },
        [&] { day.store.startBlock(); });
}
BENCHMARK(BM_StartBlock)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_FinishActive(benchmark::State& state) {
    history();
    RunningDay day;
    measure(
        state,
        [&] {
            day.ensurePlannedBlock();
            day.store.startBlock();
            fakeNow += msPerMinute;
        },
        [&] { day.store.finishActive("completed"); });
}
BENCHMARK(BM_FinishActive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_SavePlan(benchmark::State& state) {
    history();
    RunningDay day;
    std::vector<BlockDraft> drafts;
    std::vector<std::string> focus;
    int savedToday = 0;
    measure(
        state,
        [&] {
            // A few plans a day, as when the user re-plans after lunch.
            if (++savedToday > 4) {
                day.nextDay();
                savedToday = 1;
            }
            fakeNow += msPerMinute;
            focus = day.store.suggestFocus();
            drafts = day.store.draftSession(180, "high", focus, {});
        },
        [&] { day.store.savePlan("high", focus, drafts, 180); });
}
BENCHMARK(BM_SavePlan)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
