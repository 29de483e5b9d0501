/*
 * Runs the same seeded list of actions many times in child processes, kills them at chosen commits
 * or at random moments, and checks what each one left on disk. One uninterrupted reference run
 * comes first: its log gives the number of commits to choose from, the violations that appear
 * without any kill, and the steps to compare with. Commit kills then run in parallel, limited by a
 * pool of database files, and random kills follow one at a time. The results gather in a
 * SweepReport, whose summary groups the findings.
 */
#include "crash/harness/kill_sweep.h"

#include "crash/harness/action_run.h"
#include "crash/harness/file_invariants.h"
#include "crash/harness/recovery_check.h"
#include "crash/harness/run_log.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace qm::crash {

namespace {

namespace fs = std::filesystem;

// The argument vector points into the strings of args and is built before the fork, so the child
// has little left to do. If execv() fails, _exit() ends the child without running the parent's
// exit handlers or flushing its copied buffers, and status 127 makes the run count as failed.
pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// Returns the raw wait status, to be read with the WIF macros. A signal that interrupts the wait
// just repeats it.
int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("waitpid failed");
        }
    }
    return status;
}

// The side files must go with the database: an old write-ahead log does not belong to the new
// file, and an old run log would be read as the new run's. Files that do not exist are no error.
void removeDatabase(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", ".log"}) {
        fs::remove(path + suffix);
    }
}

// Every run gets the same seed and step count, which makes its steps comparable with the
// reference. The log path must stay db + ".log", since the readers and removeDatabase() build it
// the same way.
std::vector<std::string> runArgs(const SweepOptions& o, const std::string& db,
                                 std::int64_t killAfter, bool checkEach) {
    std::vector<std::string> args = {o.driverPath, "run",
                                     "--db",       db,
                                     "--log",      db + ".log",
                                     "--seed",     std::to_string(o.seed),
                                     "--steps",    std::to_string(o.steps)};
    if (killAfter > 0) {
        args.insert(args.end(), {"--kill-after", std::to_string(killAfter)});
    }
    // Only the reference run needs a digest of every step.
    args.emplace_back(checkEach ? "--check-each" : "--no-digests");
    return args;
}

// Gives distinct positions in ascending order, spread evenly and ending at the last commit. For 10
// commits and 4 wanted they are 2, 5, 7 and 10; for 3 commits and 4 wanted, all of 1, 2 and 3. No
// commits give no positions.
std::vector<std::int64_t> killPositions(std::int64_t total, int wanted) {
    std::set<std::int64_t> points;
    if (total <= wanted) {
        for (std::int64_t n = 1; n <= total; ++n) {
            points.insert(n);
        }
    } else {
        for (int j = 1; j <= wanted; ++j) {
            points.insert(std::max<std::int64_t>(1, j * total / wanted));
        }
    }
    return {points.begin(), points.end()};
}

} // namespace

SweepReport runSweep(const SweepOptions& o) {
    ::setenv("TZ", runTimeZone, 1);
    ::tzset();
    SweepReport report;
    fs::create_directories(o.workDir);

    const std::string refDb = (fs::path(o.workDir) / "reference.db").string();
    removeDatabase(refDb);
    const auto started = std::chrono::steady_clock::now();
    const int refStatus = waitFor(spawn(runArgs(o, refDb, 0, true)));
    // Kept as the scale for the random kill delays further down.
    const auto refDuration = std::chrono::steady_clock::now() - started;
    if (!WIFEXITED(refStatus) || WEXITSTATUS(refStatus) != 0) {
        report.harnessErrors.push_back("the reference run did not finish");
        return report;
    }
    const auto reference = readRunLog(refDb + ".log");
    std::map<std::int64_t, std::set<std::string>> steadyAt; // step -> violations after it
    // Each message is reported once, at the first step that shows it, while steadyAt keeps it for
    // every step where it holds.
    std::set<std::string> steadySeen;
    std::string previousDigest;
    for (const auto& e : reference) {
        if (e.kind == "end") {
            report.referenceCommits = e.commits;
        } else if (e.kind == "steady") {
            steadyAt[e.index].insert(e.message);
            if (steadySeen.insert(e.message).second) {
                report.steady.push_back("#" + std::to_string(e.index) + " " + e.action + ": " +
                                        e.message);
            }
        } else if (e.kind == "error" && e.digest != previousDigest) {
            // A failed action should leave the digest as it was, so a different one means it wrote
            // something. This branch comes first, so an unexpected error that also wrote is listed
            // here and not among the harness errors.
            report.failedWithWrites.push_back("#" + std::to_string(e.index) + " " + e.action +
                                              ": " + e.message);
        } else if (e.kind == "error" && e.message.rfind("unexpected", 0) == 0) {
            report.harnessErrors.push_back("#" + std::to_string(e.index) + " " + e.action + ": " +
                                           e.message);
        }
        if (!e.digest.empty()) {
            previousDigest = e.digest;
        }
    }

    const auto record = [&](const Recovery& r, std::int64_t killPoint) {
        ++report.runs;
        bool broken = false;
        // Violations are matched by their full text against the reference after the last finished
        // step and, if a step was under way, after that one too, as the kill may have come after
        // its effects were stored.
        for (const auto& v : r.violations) {
            // A violation the uninterrupted run shows too is not the kill's doing.
            if (steadyAt[r.lastDone].count(v) || (r.inFlight && steadyAt[r.inFlight].count(v))) {
                continue;
            }
            broken = true;
            // The position counts commits within the interrupted action: a kill at commit 57 in an
            // action that began at 55 gives 2. Random kills have no known position and use -1.
            report.findings.push_back({killPoint, r.inFlight, r.inFlightAction,
                                       killPoint > 0 ? killPoint - r.commitsAtBegin : -1, v});
        }
        report.brokenRuns += broken ? 1 : 0;
    };

    // Kill runs go on side by side, each on its own file.
    struct Running {
        std::int64_t point;
        std::string db;
    };
    std::map<pid_t, Running> running;
    std::vector<std::string> freeFiles;
    // The number of files is the limit on parallel runs. At least one is made even if jobs is 0 or
    // less, because the random kills need it.
    for (int j = 0; j < std::max(1, o.jobs); ++j) {
        freeFiles.push_back(
            (fs::path(o.workDir) / ("killed-" + std::to_string(j) + ".db")).string());
    }
    // Waits for whichever child ends next. A failed wait leaves pid at -1, which is not in the map
    // and so ends in the exception.
    const auto reapOne = [&] {
        int status = 0;
        pid_t pid = -1;
        while ((pid = ::waitpid(-1, &status, 0)) < 0 && errno == EINTR) {
        }
        const auto found = running.find(pid);
        if (found == running.end()) {
            throw std::runtime_error("waitpid returned an unknown child");
        }
        // Copied, because erasing the entry would leave a reference dangling.
        const Running done = found->second;
        running.erase(found);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            report.harnessErrors.push_back("the run to be killed after commit " +
                                           std::to_string(done.point) + " was not killed");
        } else {
            record(checkRecovered(done.db, readRunLog(done.db + ".log"), reference), done.point);
        }
        // Given back only after the check, since the next run to take this file deletes it first.
        freeFiles.push_back(done.db);
    };
    for (const auto n : killPositions(report.referenceCommits, o.killPoints)) {
        if (freeFiles.empty()) {
            reapOne();
        }
        const std::string db = freeFiles.back();
        freeFiles.pop_back();
        removeDatabase(db);
        running.emplace(spawn(runArgs(o, db, n, false)), Running{n, db});
    }
    // Also returns every file to freeFiles, which the front() call and the final cleanup depend
    // on.
    while (!running.empty()) {
        reapOne();
    }

    const std::string db = freeFiles.front();
    std::mt19937_64 rng(o.seed);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(refDuration).count();
    for (int k = 0; k < o.timedKills; ++k) {
        removeDatabase(db);
        const pid_t pid = spawn(runArgs(o, db, 0, false));
        // The delay lies in the first six tenths of the reference time: a span of 1,000,000
        // microseconds gives 0 to 599,999. The lower bound of 1 avoids a modulo by zero.
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<std::int64_t>(
            rng() % static_cast<std::uint64_t>(std::max<long>(span * 6 / 10, 1)))));
        ::kill(pid, SIGKILL);
        // The child may have ended before the signal, so its status is ignored and the file is
        // checked either way. Until this wait its pid cannot be reused, so the signal reaches no
        // other process.
        waitFor(pid);
        record(checkRecovered(db, readRunLog(db + ".log"), reference), 0);
    }
    // The reference database and its log are left in the work directory.
    for (const auto& file : freeFiles) {
        removeDatabase(file);
    }
    return report;
}

std::string SweepReport::summary() const {
    std::ostringstream out;
    out << "reference: " << referenceCommits << " commits; " << runs << " killed runs, "
        << brokenRuns << " left the file broken\n";
    for (const auto& e : harnessErrors) {
        out << "harness: " << e << "\n";
    }
    for (const auto& s : steady) {
        out << "without a kill, after " << s << "\n";
    }
    for (const auto& f : failedWithWrites) {
        out << "failed but wrote, " << f << "\n";
    }
    // One line per action, write position and invariant, with an example.
    std::map<std::tuple<std::string, std::int64_t, std::string>, std::pair<int, const Finding*>>
        groups;
    for (const auto& f : findings) {
        auto& g = groups[{f.action, f.position, invariantName(f.violation)}];
        // The first finding of a group becomes its example. The pointer stays valid because
        // findings does not change here. With several jobs, findings arrive in the order the
        // children end, so the example can differ between sweeps.
        if (g.first++ == 0) {
            g.second = &f;
        }
    }
    for (const auto& [key, g] : groups) {
        const auto& [action, position, name] = key;
        out << action
            << (position < 0 ? std::string(" killed at a random moment")
                             : " killed after its commit " + std::to_string(position))
            << ": " << name << " x" << g.first << " (e.g. kill " << g.second->killPoint << ", step "
            << g.second->step << ": " << g.second->violation << ")\n";
    }
    return out.str();
}

} // namespace qm::crash
