/*
 * Judges the database file a killed run left behind by comparing it with that run's log and with
 * the log of an uninterrupted reference run. The log scan first settles which step finished last
 * and which was still running; the file is then opened and tested in stages. A file that cannot be
 * opened, fails the integrity check or comes from an unfinished set-up ends the work early, since
 * the later stages need a readable database and a ready entry. Otherwise acknowledged facts,
 * whole-file digests, invariants and a store start each add their violations to one Recovery, so a
 * single kill can report several.
 */
#include "crash/harness/recovery_check.h"

#include "crash/harness/file_invariants.h"
#include "crash/harness/file_snapshot.h"
#include "state/application_store.h"
#include "storage/database_file.h"
#include "storage/sqlite_connection.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace qm::crash {

namespace {

// Begin entries are passed over, so null means the step never finished in that log. The result
// points into the vector and lasts only as long as it does.
const LogEntry* lastOf(const std::vector<LogEntry>& log, std::int64_t index) {
    const LogEntry* found = nullptr;
    for (const auto& e : log) {
        if (e.index == index && (e.kind == "ready" || e.kind == "ack" || e.kind == "error")) {
            found = &e;
        }
    }
    return found;
}

// Always gives at least one part, even for empty text, so callers may read parts[0] unchecked.
// "status:tasks:7:done" gives four parts.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (auto at = text.find(by); at != std::string::npos; at = text.find(by, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// A later status that may legitimately follow the one acknowledged.
bool canFollow(const std::string& acknowledged, const std::string& now) {
    // Planned and open may turn into anything, active only into done or skipped, and every other
    // status must stay as it was: done that reads active again is a violation.
    if (acknowledged == now || acknowledged == "planned" || acknowledged == "open") {
        return true;
    }
    return acknowledged == "active" && (now == "done" || now == "skipped");
}

// Tests one entry's facts against the file as it is now, which may already hold later steps. That
// is why counts are lower bounds and statuses may have moved on.
void checkFacts(SqlConnection& conn, const LogEntry& ack, std::vector<std::string>& out) {
    const auto counts = rowCounts(conn);
    for (const auto& fact : ack.facts) {
        const auto parts = split(fact, ':');
        const std::string& what = parts[0];
        const std::string where = "after " + ack.action + " #" + std::to_string(ack.index);
        if (what == "count" && parts.size() == 3) {
            // Only a shortfall counts: with 5 rows acknowledged, 6 pass and 4 are reported.
            if (counts.at(parts[1]) < std::stoll(parts[2])) {
                out.push_back("acknowledged " + parts[1] + " has " +
                              std::to_string(counts.at(parts[1])) + " rows, " + parts[2] +
                              " were acknowledged " + where);
            }
            continue;
        }
        if (parts.size() < 3) {
            continue;
        }
        // Row, deleted and status facts all need the row to exist; a removed row must still be
        // there with deleted_at set.
        const auto rows = conn.select("SELECT * FROM " + parts[1] + " WHERE id = ?", {parts[2]});
        if (rows.empty()) {
            out.push_back("acknowledged " + parts[1] + " row is missing " + where);
            continue;
        }
        if (what == "deleted" && std::holds_alternative<std::nullptr_t>(rows[0].at("deleted_at"))) {
            out.push_back("acknowledged " + parts[1] + " removal is undone " + where);
        }
        if (what == "status" && parts.size() == 4) {
            const auto* now = std::get_if<std::string>(&rows[0].at("status"));
            // A status that is null or not text is reported as "?".
            if (!now || !canFollow(parts[3], *now)) {
                out.push_back("acknowledged " + parts[1] + " status " + parts[3] + " became " +
                              (now ? *now : "?") + " " + where);
            }
        }
    }
}

} // namespace

Recovery checkRecovered(const std::string& dbPath, const std::vector<LogEntry>& run,
                        const std::vector<LogEntry>& reference) {
    Recovery r;
    const LogEntry* ready = lastOf(run, 0);
    for (const auto& e : run) {
        if (e.kind == "ready" || e.kind == "ack" || e.kind == "error") {
            r.lastDone = e.index;
        } else if (e.kind == "begin") {
            // With ready 0, begin 1, ack 1, begin 2 in the log, lastDone ends at 1 and inFlight at
            // 2.
            r.inFlight = e.index;
            r.inFlightAction = e.action;
            r.commitsAtBegin = e.commits;
        }
    }
    // The last begin was answered by its own ack or error, so the kill fell between actions and
    // only one file state is acceptable below.
    if (r.inFlight <= r.lastDone) {
        r.inFlight = 0;
        r.inFlightAction.clear();
    }

    std::shared_ptr<SqliteConnection> conn;
    try {
        conn = SqliteConnection::open(dbPath);
    } catch (const std::exception& e) {
        r.violations.push_back(std::string("open the file cannot be opened: ") + e.what());
        return r;
    }
    const auto integrity = conn->select("PRAGMA integrity_check");
    const auto* verdict =
        integrity.empty() ? nullptr : std::get_if<std::string>(&integrity[0].begin()->second);
    // An empty result or a value that is not text fails too, reported as "no answer".
    if (!verdict || *verdict != "ok") {
        r.violations.push_back("integrity " + (verdict ? *verdict : std::string("no answer")));
        return r;
    }
    if (!ready) {
        return r; // set-up itself was interrupted; it is not one action
    }

    // Every acknowledged step is checked, not just the last, so an early write that vanished later
    // is still found. Error entries carry no promise to keep.
    for (const auto& e : run) {
        if (e.kind == "ready" || e.kind == "ack") {
            checkFacts(*conn, e, r.violations);
        }
    }

    // Taken before the store below opens the file, so it describes what the kill left.
    const std::string digest = fileDigest(*conn);
    const LogEntry* doneHere = lastOf(run, r.lastDone);
    const LogEntry* before = lastOf(reference, r.lastDone);
    // Null when nothing was running, or when the reference has no finished entry for that step;
    // then only the state before it is accepted.
    const LogEntry* after = r.inFlight ? lastOf(reference, r.inFlight) : nullptr;
    const auto counts = [](const LogEntry& e) {
        std::vector<std::string> c;
        std::copy_if(e.facts.begin(), e.facts.end(), std::back_inserter(c),
                     [](const std::string& f) { return f.rfind("count:", 0) == 0; });
        return c;
    };
    // The file can be measured against the reference only if both runs did the same thing up to
    // here. A "-" digest in the killed run means none was recorded, so the count facts are
    // compared instead.
    const bool same = before && before->action == doneHere->action &&
                      (doneHere->digest == "-" ? counts(*before) == counts(*doneHere)
                                               : before->digest == doneHere->digest);
    if (!same) {
        // The digest comparison is skipped here, as a mismatch would then say nothing about the
        // kill.
        r.violations.push_back("diverged the run left the reference run at step " +
                               std::to_string(r.lastDone));
    } else if (digest != before->digest && !(after && digest == after->digest)) {
        r.violations.push_back(
            "all-or-nothing the file is neither as after step " + std::to_string(r.lastDone) +
            (after ? " nor as after step " + std::to_string(r.inFlight) + " (" + after->action + ")"
                   : std::string()));
    }

    r.invariantViolations = fileInvariantViolations(*conn, ready->time);
    r.violations.insert(r.violations.end(), r.invariantViolations.begin(),
                        r.invariantViolations.end());
    // Lets go of this connection before the store opens the same file.
    conn.reset();

    const LogEntry* last = lastOf(run, r.lastDone);
    // The store gets a fixed clock one minute past the last finished step, so the restart never
    // appears to happen before the work it loads.
    const Instant restartAt = last->time + msPerMinute;
    try {
        ApplicationStore store([restartAt] { return restartAt; });
        store.init(openRepositories(dbPath, true, {[restartAt] { return restartAt; }, newId}));
    } catch (const std::exception& e) {
        r.violations.push_back(std::string("store-init ") + e.what());
    }
    return r;
}

} // namespace qm::crash
