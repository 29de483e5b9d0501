#pragma once
// Runs the driver once to the end as the reference, then again and again killed
// after the n-th commit (and at random moments), checking the file after each
// kill as a restart would.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qm::crash {

struct SweepOptions {
    std::string driverPath;
    std::string workDir;
    std::uint64_t seed = 1;
    int steps = 100;
    int killPoints = 250; // at most this many commit positions, spread evenly
    int timedKills = 10;
    int jobs = 2; // kill runs at the same time
};

struct Finding {
    std::int64_t killPoint = 0; // 0 for a kill at a random moment
    std::int64_t step = 0;      // the action that was running
    std::string action;
    std::int64_t position = 0; // commits of that action before the kill; -1 when unknown
    std::string violation;
};

struct SweepReport {
    std::int64_t referenceCommits = 0;
    int runs = 0;
    int brokenRuns = 0;
    // Broken after a whole action, without any kill: "#step action: violation".
    std::vector<std::string> steady;
    // Actions that failed and still left writes behind.
    std::vector<std::string> failedWithWrites;
    std::vector<Finding> findings;
    std::vector<std::string> harnessErrors;

    bool clean() const {
        return steady.empty() && failedWithWrites.empty() && findings.empty() &&
               harnessErrors.empty();
    }
    std::string summary() const;
};

SweepReport runSweep(const SweepOptions& options);

} // namespace qm::crash
