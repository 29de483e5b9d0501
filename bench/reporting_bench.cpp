// Looking back over five years of history in a real database file: the
// calendar's month, the history list, and both exports with the memory the
// JSON export holds at its peak.

#include "history_generator.h"
#include "model/time.h"
#include "reporting/export_document.h"
#include "reporting/history_csv.h"
#include "reporting/report_loaders.h"
#include "storage/database_file.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <new>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// Every byte the program holds through operator new, and the most it held
// since the last reset.
std::atomic<std::int64_t> heapNow{0};
// Set back to heapNow before a measurement, so that the difference shows only the growth since
// then.
std::atomic<std::int64_t> heapPeak{0};

void noteAllocation(void* p) {
    if (p) {
        // Counts the usable size instead of the requested one, because release() can ask for the
        // same number again without storing it.
        const auto now = heapNow += static_cast<std::int64_t>(malloc_usable_size(p));
        auto peak = heapPeak.load();
        // A failed exchange reloads peak, so the loop ends once this value is stored or another
        // thread has stored one at least as high.
        while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
        }
    }
}

void* allocate(std::size_t n) {
    // malloc(0) may return null, which would look like running out of memory, while operator new
    // has to return a real pointer.
    void* p = std::malloc(n == 0 ? 1 : n);
    if (!p) {
        throw std::bad_alloc();
    }
    noteAllocation(p);
    return p;
}

void release(void* p) noexcept {
    if (p) {
        // Has to come before free, as the block's size cannot be read afterwards.
        heapNow -= static_cast<std::int64_t>(malloc_usable_size(p));
        std::free(p);
    }
}

} // namespace

// Replaces the operator for the whole program, libraries' C++ allocations included where they bind
// to it. Memory taken straight from malloc is not counted, which is why SQLite is measured
// separately.
void* operator new(std::size_t n) {
    return allocate(n);
}
void* operator new[](std::size_t n) {
    return allocate(n);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
// The sized forms ignore the size and subtract what malloc reports, to match what was added.
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}

namespace {

using namespace qm;

constexpr const char* today = "2026-06-15";

// Owns a temporary folder with the generated database and removes it at the end. The time zone is
// set first, since the history is built from local clock times.
struct HistoryFile {
    std::filesystem::path dir;
    std::string path;
    bench::HistorySummary summary;

    HistoryFile() {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillmoth-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer.
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        dir = pattern;
        path = (dir / "quillmoth.db").string();
        summary = bench::generateHistory(path, today);
    }
    ~HistoryFile() {
        // With an error code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

const HistoryFile& history() {
    // Built at the first call and shared by the later ones, so the history is generated once for
    // the run.
    static const HistoryFile file;
    return file;
}

// 07:00 UTC, which is 09:00 in Berlin in summer.
const Instant exportNow = 1'781'506'800'000; // 2026-06-15, morning in Berlin

std::shared_ptr<Repositories> openHistory() {
    // The first call generates the history. Benchmarks call this before measure(), so that work
    // stays out of their times.
    return openRepositories(history().path, true, {[] { return exportNow; }, newId});
}

// Takes a copy because it sorts, and needs at least one value. For 1, 2, 3, 10 it gives 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void measure(benchmark::State& state, const std::function<void()>& step) {
    std::vector<double> ms;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
        // In seconds, and used only by benchmarks registered with UseManualTime. The counters are
        // in milliseconds.
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000);
    }
    state.counters["median_ms"] = median(ms);
    state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
}

void BM_LoadMonthProgress(benchmark::State& state) {
    const auto repos = openHistory();
    std::size_t days = 0;
    // A different month each time, walking back from the last full one.
    std::string month = shiftMonth(monthKeyOf(today), -1);
    // The 40 iterations run from May 2026 back to February 2023, all inside the history, which
    // starts in June 2021.
    measure(state, [&] {
        days = loadMonthProgress(*repos, month).size();
        month = shiftMonth(month, -1);
    });
    state.counters["days_last"] = static_cast<double>(days);
}
BENCHMARK(BM_LoadMonthProgress)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_SixtyDaySummaries(benchmark::State& state) {
    const auto repos = openHistory();
    std::size_t rows = 0;
    measure(state, [&] { rows = loadRecentDays(*repos, 60).size(); });
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_SixtyDaySummaries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BuildExport(benchmark::State& state) {
    const auto repos = openHistory();
    double textBytes = 0;
    double peakBytes = 0;
    double sqlitePeak = 0;
    measure(state, [&] {
        const std::int64_t before = heapNow.load();
        heapPeak = before;
        // Resets SQLite's peak to its current use, so the reading after the export covers the
        // export alone.
        sqlite3_memory_highwater(1);
        const std::int64_t sqliteBefore = sqlite3_memory_used();
        const std::string text = buildExport(*repos, exportNow);
        textBytes = static_cast<double>(text.size());
        // Read while text is still alive, so the peak includes the finished document.
        peakBytes = static_cast<double>(heapPeak.load() - before);
        sqlitePeak = static_cast<double>(sqlite3_memory_highwater(0) - sqliteBefore);
    });
    state.counters["text_MB"] = textBytes / 1e6;
    state.counters["peak_MB"] = peakBytes / 1e6;
    state.counters["sqlite_peak_MB"] = sqlitePeak / 1e6;
    // The two peaks may fall at different moments, so their sum is an upper bound for what both
    // held together.
    state.counters["peak_over_text"] = (peakBytes + sqlitePeak) / textBytes;
}
BENCHMARK(BM_BuildExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BuildHistoryCsv(benchmark::State& state) {
    const auto repos = openHistory();
    double lines = 0;
    measure(state, [&] {
        const std::string text = buildHistoryCsv(*repos);
        // Counting the line ends is part of the timed step.
        lines = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
    });
    state.counters["lines"] = lines;
}
BENCHMARK(BM_BuildHistoryCsv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
