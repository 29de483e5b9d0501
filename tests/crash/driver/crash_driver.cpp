// crash_driver run   --db FILE --log FILE [--seed N] [--steps N] [--kill-after N] [--check-each]
//                    [--no-digests]
// crash_driver sweep --work DIR [--seed N] [--steps N] [--kill-points N] [--timed-kills N]
//                    [--jobs N]
// crash_driver check --db FILE --log FILE --reference FILE
//
// `sweep` prints what broke and exits 1 when anything did.

#include "crash/harness/action_run.h"
#include "crash/harness/kill_sweep.h"
#include "crash/harness/recovery_check.h"
#include "crash/harness/run_log.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

namespace {

int usage() {
    std::cerr << "usage: crash_driver run|sweep|check [options] (see the source's header)\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace qm::crash;
    if (argc < 2) {
        return usage();
    }
    const std::string mode = argv[1];
    std::map<std::string, std::string> opts;
    for (int i = 2; i < argc; ++i) {
        const std::string key = argv[i];
        if (key.rfind("--", 0) != 0) {
            return usage();
        }
        const bool flag = key == "--check-each" || key == "--no-digests";
        // Two options stand alone and store "1". Any other option takes the next argument as its
        // value, so "--seed 7" stores 7 under seed and skips past it; one that ends the command
        // line stores an empty string.
        opts[key.substr(2)] = flag ? "1" : (i + 1 < argc ? argv[++i] : "");
    }
    // The fallback serves only an option that was not given. Text that std::stoll cannot read
    // throws, and since the calls sit inside the try below, that ends in a message and exit code
    // 1.
    const auto number = [&](const std::string& key, long long fallback) {
        return opts.count(key) ? std::stoll(opts[key]) : fallback;
    };
    try {
        if (mode == "run") {
            runActions({.dbPath = opts["db"],
                        .logPath = opts["log"],
                        .seed = static_cast<std::uint64_t>(number("seed", 1)),
                        .steps = static_cast<int>(number("steps", 150)),
                        .killAfter = number("kill-after", 0),
                        .checkEach = opts.count("check-each") > 0,
                        .digests = opts.count("no-digests") == 0});
            return 0;
        }
        if (mode == "sweep") {
            // The link /proc/self/exe names the running binary, so the sweep gets this program's
            // own path even when argv[0] is relative or was found through PATH.
            const auto report =
                runSweep({.driverPath = std::filesystem::read_symlink("/proc/self/exe").string(),
                          .workDir = opts["work"],
                          .seed = static_cast<std::uint64_t>(number("seed", 1)),
                          .steps = static_cast<int>(number("steps", 100)),
                          .killPoints = static_cast<int>(number("kill-points", 250)),
                          .timedKills = static_cast<int>(number("timed-kills", 10)),
                          .jobs = static_cast<int>(number("jobs", 2))});
            std::cout << report.summary();
            return report.clean() ? 0 : 1;
        }
        if (mode == "check") {
            const auto r =
                checkRecovered(opts["db"], readRunLog(opts["log"]), readRunLog(opts["reference"]));
            // Violations go to standard output and give exit code 1. An exception gives 1 as well,
            // but its text goes to standard error, which tells the two apart.
            for (const auto& v : r.violations) {
                std::cout << v << "\n";
            }
            return r.violations.empty() ? 0 : 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "crash_driver: " << e.what() << "\n";
        return 1;
    }
    // Reached when the mode is none of the three; code 2 keeps a wrong call apart from the 1 of a
    // failed run or check.
    return usage();
}
