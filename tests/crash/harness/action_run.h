#pragma once
// One seeded run of store actions on a database file, logged step by step
// (see run_log.h). The same seed gives the same actions on the same data, so a
// run that was killed can be compared with one that was not.

#include <cstdint>
#include <string>

namespace qm::crash {

struct RunOptions {
    std::string dbPath;
    std::string logPath;
    std::uint64_t seed = 1;
    int steps = 150;
    // Dies by SIGKILL right after this many commits since set-up; 0 never.
    std::int64_t killAfter = 0;
    // Checks the file's invariants after every action and logs what broke.
    bool checkEach = false;
    // Without digests ("-" in their place) a run is faster; the checker then
    // compares row counts with the reference instead.
    bool digests = true;
};

// The zone and first instant every run uses.
inline constexpr const char* runTimeZone = "Europe/Berlin";
inline constexpr const char* runFirstDay = "2025-06-10";

void runActions(const RunOptions& options);

} // namespace qm::crash
