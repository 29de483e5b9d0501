#pragma once
// What a restart after a kill must find: a sound file, everything acknowledged,
// exactly the state after the last finished action or after the one that was
// running, the file's invariants, and a store that loads it.

#include "crash/harness/run_log.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm::crash {

struct Recovery {
    std::vector<std::string> violations;
    // The invariant violations the file shows (a subset of violations).
    std::vector<std::string> invariantViolations;
    std::int64_t lastDone = -1; // index of the last logged step; -1 before set-up ended
    std::int64_t inFlight = 0;  // the action that was running, 0 when none
    std::string inFlightAction; // its name
    std::int64_t commitsAtBegin = 0;
};

// `run` is the killed run's log, `reference` the log of the same seed run to the end.
Recovery checkRecovered(const std::string& dbPath, const std::vector<LogEntry>& run,
                        const std::vector<LogEntry>& reference);

} // namespace qm::crash
