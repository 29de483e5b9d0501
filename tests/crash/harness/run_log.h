#pragma once
// The driver's account of a run, one line per step, appended as it happens:
//   ready  0 setup <commits> <time> <digest> <facts...>
//   begin  <i> <action> <commits> <time>
//   ack    <i> <action> <commits> <time> <digest> <facts...>
//   error  <i> <action> <commits> <time> <digest> <message>
//   steady <i> <action> <violation>      (only with --check-each)
//   end    <i> - <commits>
// ready, ack and error lines reach the disk before the next step starts.
// A fact is what the file must show from then on: "count:<table>:<n>" (at least
// n rows), "row:<table>:<id>", "deleted:<table>:<id>", "status:<table>:<id>:<s>"
// (s, or a status that can only follow s).

#include <cstdint>
#include <string>
#include <vector>

namespace qm::crash {

struct LogEntry {
    std::string kind{};
    std::int64_t index = 0;
    std::string action{};
    std::int64_t commits = 0;
    std::int64_t time = 0;
    std::string digest{};
    std::vector<std::string> facts{};
    std::string message{};
};

class RunLogWriter {
public:
    explicit RunLogWriter(const std::string& path);
    ~RunLogWriter();
    RunLogWriter(const RunLogWriter&) = delete;
    RunLogWriter& operator=(const RunLogWriter&) = delete;

    // durable: written and synced before returning.
    void write(const LogEntry& entry, bool durable);

private:
    int fd_ = -1;
};

std::string formatEntry(const LogEntry& entry);
// A torn last line (the process died while writing it) is dropped.
std::vector<LogEntry> readRunLog(const std::string& path);

} // namespace qm::crash
