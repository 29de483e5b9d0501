/*
 * Writes and reads the run log as lines of space-separated fields, the kind first because it
 * decides which fields follow. The writer hands each line straight to the kernel, so a killed
 * process loses at most the line it was writing. The reader takes fields in the order the
 * formatter puts them, so the two must change together.
 */
#include "crash/harness/run_log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace qm::crash {

namespace {

bool hasDigest(const std::string& kind) {
    return kind == "ready" || kind == "ack" || kind == "error";
}

} // namespace

RunLogWriter::RunLogWriter(const std::string& path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    }
}

RunLogWriter::~RunLogWriter() {
    ::close(fd_);
}

// Without durable the line still survives the death of the process, but not necessarily a crash of
// the machine.
void RunLogWriter::write(const LogEntry& entry, bool durable) {
    const std::string line = formatEntry(entry) + "\n";
    std::size_t done = 0;
    // The kernel may take only part of the line, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
    while (done < line.size()) {
        const auto n = ::write(fd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            throw std::runtime_error(std::string("cannot write the run log: ") +
                                     std::strerror(errno));
        }
        done += static_cast<std::size_t>(n);
    }
    if (durable && ::fdatasync(fd_) != 0) {
        throw std::runtime_error(std::string("cannot sync the run log: ") + std::strerror(errno));
    }
}

std::string formatEntry(const LogEntry& e) {
    std::ostringstream out;
    // An empty action becomes "-" to keep the field count, and reads back as "-". Actions, digests
    // and facts must hold no spaces, or later fields would shift.
    out << e.kind << ' ' << e.index << ' ' << (e.action.empty() ? "-" : e.action) << ' '
        << e.commits;
    if (e.kind == "steady") {
        out << ' ' << e.message;
        return out.str();
    }
    if (e.kind == "end") {
        return out.str();
    }
    out << ' ' << e.time;
    if (hasDigest(e.kind)) {
        out << ' ' << e.digest;
    }
    for (const auto& fact : e.facts) {
        out << ' ' << fact;
    }
    // The message comes last because it may contain spaces; the reader takes the rest of the line.
    if (e.kind == "error") {
        out << ' ' << e.message;
    }
    return out.str();
}

// A file that cannot be opened gives an empty list, the same as a run killed before its first
// line.
std::vector<LogEntry> readRunLog(const std::string& path) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<LogEntry> entries;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string::npos) {
            break; // torn
        }
        std::istringstream line(text.substr(start, end - start));
        start = end + 1;
        LogEntry e;
        // A line without the four leading fields is skipped, and reading goes on with the next.
        if (!(line >> e.kind >> e.index >> e.action >> e.commits)) {
            continue;
        }
        if (e.kind == "steady") {
            std::getline(line >> std::ws, e.message);
        } else if (e.kind != "end") {
            line >> e.time;
            if (hasDigest(e.kind)) {
                line >> e.digest;
            }
            if (e.kind == "error") {
                std::getline(line >> std::ws, e.message);
            } else {
                std::string fact;
                // Facts run to the end of the line, so a begin line, which has none, leaves the
                // list empty.
                while (line >> fact) {
                    e.facts.push_back(fact);
                }
            }
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

} // namespace qm::crash
