/*
 * Checks one database file by comparing what its rows say with what its events say, and returns
 * each disagreement as a line of text. A Checker first loads the whole events table into memory
 * and maps record ids to run-independent names. It then goes through plans and blocks, tasks,
 * parking items, habit logs and settings, looking up matching events by type and by an id inside
 * the payload. Problems are collected instead of stopping the pass, so one damaged row can show up
 * under several invariants. The texts avoid random ids where a name is known, which lets
 * violations from two runs of the same actions be compared as strings.
 */
#include "crash/harness/file_invariants.h"

#include "crash/harness/file_snapshot.h"
#include "planning/block_timer.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace qm::crash {

namespace {

// Gives nullopt alike for an absent column, a NULL and a value of another type, so a caller can
// tell all of these from a stored empty string.
std::optional<std::string> text(const SqlRow& row, const std::string& column) {
    const auto it = row.find(column);
    if (it == row.end()) {
        return std::nullopt;
    }
    if (const auto* s = std::get_if<std::string>(&it->second)) {
        return *s;
    }
    return std::nullopt;
}

// Folds NULL and empty text together. The task grouping relies on this: tasks without a project
// all get the key "".
std::string textOr(const SqlRow& row, const std::string& column) {
    return text(row, column).value_or("");
}

// A number that was stored as a floating point value or as text is not converted; it counts as
// missing and the caller's fallback applies.
std::optional<std::int64_t> integer(const SqlRow& row, const std::string& column) {
    const auto it = row.find(column);
    if (it != row.end()) {
        if (const auto* n = std::get_if<std::int64_t>(&it->second)) {
            return *n;
        }
    }
    return std::nullopt;
}

// An absent column counts as NULL here, so a misspelt column name would read as "not set" rather
// than raise an error.
bool isNull(const SqlRow& row, const std::string& column) {
    const auto it = row.find(column);
    return it == row.end() || std::holds_alternative<std::nullptr_t>(it->second);
}

// The early return matters because find_last_not_of would also find nothing in an all-blank
// string, leaving no valid range to cut.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return "";
    }
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// One row of the events table. The payload stays an empty object when the stored text could not be
// read as one.
struct Event {
    std::string type;
    Json payload;
    Instant timestamp = 0;
};

// A missing key and a non-string value both give "", so such an event never matches a real id.
std::string payloadText(const Event& e, const char* key) {
    const auto it = e.payload.find(key);
    return it != e.payload.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Meant for one pass: the constructor loads the events, run() does the checks and moves the result
// out. The connection is held by reference and must outlive the object.
class Checker {
public:
    Checker(SqlConnection& conn, Instant setupDone)
        : conn_(conn), setupDone_(setupDone), names_(canonicalNames(conn)) {
        // Ordering by timestamp and then rowid lets later code take the last match as the most
        // recent event, with insertion order deciding between events of the same instant.
        for (const auto& row : conn_.select(
                 "SELECT type, payload, timestamp FROM events ORDER BY timestamp, rowid")) {
            Event e{textOr(row, "type"), Json::object(), integer(row, "timestamp").value_or(0)};
            const auto raw = textOr(row, "payload");
            // The false turns off parse exceptions; broken text comes back as a discarded value
            // and becomes a violation instead of ending the check.
            const Json parsed = Json::parse(raw, nullptr, false);
            if (parsed.is_discarded() || !parsed.is_object()) {
                fail("event-payload", e.type + " payload is not a JSON object: " + raw);
            } else {
                e.payload = parsed;
            }
            // The event is kept even with a bad payload, but it no longer matches by id. A damaged
            // plan_created row therefore gives event-payload and also plan-event for its plan.
            events_.push_back(std::move(e));
        }
    }

    std::vector<std::string> run() {
        plansAndBlocks();
        tasks();
        parking();
        habits();
        settings();
        return std::move(violations_);
    }

private:
    // Names that stay the same in another run of the same actions.
    std::string shortId(const std::string& id) const {
        // An id that no data table holds, such as a reference to a vanished row, is printed as it
        // is.
        const auto found = names_.find(id);
        return found != names_.end() ? found->second : id;
    }

    // The name must not contain a space, because invariantName() cuts the text at the first one.
    void fail(const std::string& name, const std::string& detail) {
        violations_.push_back(name + " " + detail);
    }

    // The pointers refer to elements of events_, which does not grow after the constructor, so
    // they stay valid. Matches keep the order of events_, so back() is the latest.
    std::vector<const Event*> eventsWhere(const std::vector<std::string>& types, const char* key,
                                          const std::string& id) const {
        std::vector<const Event*> found;
        for (const auto& e : events_) {
            if (std::find(types.begin(), types.end(), e.type) != types.end() &&
                payloadText(e, key) == id) {
                found.push_back(&e);
            }
        }
        return found;
    }

    void plansAndBlocks() {
        std::map<std::string, SqlRow> plans;
        // Deleted plans are loaded too. The block check looks at their deleted_at, and they need
        // their plan_created event like the others.
        for (auto& row : conn_.select("SELECT * FROM day_plans")) {
            plans.emplace(textOr(row, "id"), row);
        }
        for (const auto& [id, plan] : plans) {
            if (eventsWhere({"plan_created"}, "planId", id).empty()) {
                fail("plan-event", "plan " + shortId(id) + " has no plan_created event");
            }
            if (const auto started = integer(plan, "session_started_at")) {
                const auto sessions =
                    eventsWhere({"session_planned", "session_continued"}, "planId", id);
                // The start time must equal an event's timestamp exactly. A plan whose column says
                // 500 while its session events are at 300 and 400 is reported, as happens if the
                // row was written and the event was not.
                if (std::none_of(sessions.begin(), sessions.end(),
                                 [&](const Event* e) { return e->timestamp == *started; })) {
                    fail("session-event", "plan " + shortId(id) + " has a session started at " +
                                              std::to_string(*started) + " without its event");
                }
            }
        }

        const auto blocks = conn_.select("SELECT * FROM blocks ORDER BY rowid");
        // Plan id, then sort order, then how many live planned blocks sit there; a count above 1
        // is a clash.
        std::map<std::string, std::map<std::int64_t, int>> orders;
        int active = 0;
        for (const auto& b : blocks) {
            const std::string id = textOr(b, "id");
            const std::string status = textOr(b, "status");
            const std::string planId = textOr(b, "day_plan_id");
            const bool live = isNull(b, "deleted_at");
            const std::string who = "block " + shortId(id) + " (" + status + ")";
            if (live) {
                const auto plan = plans.find(planId);
                if (plan == plans.end() || !isNull(plan->second, "deleted_at")) {
                    fail("block-plan", who + " belongs to no live plan");
                }
                // Only waiting blocks: a block started out of order keeps its old place
                // while the reflow numbers the waiting ones after the finished ones.
                if (status == "planned") {
                    // A missing sort order is counted at -1, so two such blocks in one plan are
                    // reported as sharing a place.
                    ++orders[planId][integer(b, "sort_order").value_or(-1)];
                }
                if (status == "active") {
                    ++active;
                    activeTimer(b, who);
                }
            }
            // Covers planned, done and skipped blocks, and deleted ones as well, since this test
            // stands outside the check for live rows.
            if (status != "active" && !isNull(b, "timer")) {
                fail("finished-timer", who + " still holds a timer");
            }
            blockEvents(id, status, who);
            if (status == "active" && isNull(b, "actual_start")) {
                fail("block-fields", who + " has no actual start");
            }
            if ((status == "done" || status == "skipped") && isNull(b, "actual_minutes")) {
                fail("block-fields", who + " has no actual minutes");
            }
        }
        // The count runs across all plans, so two plans with one active block each already break
        // the rule.
        if (active > 1) {
            fail("one-active", std::to_string(active) + " live blocks are active");
        }
        for (const auto& [planId, counts] : orders) {
            for (const auto& [order, n] : counts) {
                if (n > 1) {
                    fail("block-order", "plan " + shortId(planId) + " has " + std::to_string(n) +
                                            " planned blocks at sort order " +
                                            std::to_string(order));
                }
            }
        }

        // The last session a plan announced still has the blocks it named.
        for (const auto& [id, plan] : plans) {
            // Looks at session_planned alone; a later session_continued does not change which
            // announcement is compared.
            const auto sessions = eventsWhere({"session_planned"}, "planId", id);
            if (sessions.empty()) {
                continue;
            }
            const Event& last = *sessions.back();
            const auto announced = last.payload.value("blocks", std::int64_t{0});
            // Blocks are tied to the session by a created_at equal to the event's timestamp,
            // whatever their status and even if deleted since. With 4 announced and 3 such rows
            // the plan is reported, which reveals a session that was written in part.
            const auto made = std::count_if(blocks.begin(), blocks.end(), [&](const SqlRow& b) {
                return textOr(b, "day_plan_id") == id && integer(b, "created_at") == last.timestamp;
            });
            if (made != announced) {
                fail("plan-blocks", "plan " + shortId(id) + " announced " +
                                        std::to_string(announced) + " blocks and holds " +
                                        std::to_string(made));
            }
        }
    }

    // Called for live active blocks. The tests go from absent to unreadable to wrong owner to
    // wrong state, and the first that fails is the one reported.
    void activeTimer(const SqlRow& b, const std::string& who) {
        const auto raw = text(b, "timer");
        if (!raw) {
            fail("active-timer", who + " has no timer");
            return;
        }
        const Json parsed = Json::parse(*raw, nullptr, false);
        // Text that is not JSON never reaches readStoredTimer(); it ends in the same report as
        // JSON that function rejects.
        const auto timer = parsed.is_discarded() ? std::nullopt : readStoredTimer(parsed);
        if (!timer) {
            fail("active-timer", who + " has an unreadable timer: " + *raw);
        } else if (timer->blockId != text(b, "id")) {
            fail("active-timer", who + " holds the timer of another block");
        } else if (timer->status != "running" && timer->status != "paused") {
            fail("active-timer", who + " holds a timer that is " + timer->status);
        }
    }

    // Derives the status a block should have from its latest lifecycle event. Started and then
    // completed gives "done"; no such event at all gives "planned". A row with any other status
    // was changed without its event, or the event was stored without the change.
    void blockEvents(const std::string& id, const std::string& status, const std::string& who) {
        const auto lifecycle =
            eventsWhere({"block_started", "block_completed", "block_skipped"}, "blockId", id);
        std::string expected = "planned";
        if (!lifecycle.empty()) {
            const std::string& last = lifecycle.back()->type;
            expected = last == "block_started"     ? "active"
                       : last == "block_completed" ? "done"
                                                   : "skipped";
        }
        if (expected != status) {
            fail("block-event", who + " but its last event says " + expected);
        }
    }

    void tasks() {
        std::map<std::string, std::map<std::int64_t, int>> orders;
        for (const auto& t : conn_.select("SELECT * FROM tasks ORDER BY rowid")) {
            const std::string id = textOr(t, "id");
            const bool live = isNull(t, "deleted_at");
            const bool oneOff = isNull(t, "project_id");
            const bool done = integer(t, "done").value_or(0) == 1;
            const std::string who = "task " + shortId(id);
            if (live && !done) {
                // Deleted and done tasks give up their place, so an open task may reuse their
                // number. Tasks without a project compete with each other in one shared group.
                ++orders[textOr(t, "project_id")][integer(t, "sort_order").value_or(-1)];
            }
            // Applies to tasks outside a project and created strictly after the setup instant; a
            // row stamped exactly at setupDone_ is exempt.
            if (oneOff && integer(t, "created_at").value_or(0) > setupDone_ &&
                eventsWhere({"task_created"}, "taskId", id).empty()) {
                fail("task-created", who + " has no task_created event");
            }
            // Both sides being equal is the error: done with a NULL time is true == true, open
            // with a time is false == false.
            if (done == isNull(t, "done_at")) {
                fail("task-fields",
                     who + (done ? " is done without" : " is open with") + " a done time");
            }
            const auto marks = eventsWhere({"task_done", "task_reopened"}, "taskId", id);
            // The latest mark wins, and no mark means open. Done, reopened, done again has to end
            // with the row done.
            const bool markedDone = !marks.empty() && marks.back()->type == "task_done";
            if (done != markedDone) {
                fail("task-event",
                     who + (done ? " is done" : " is open") + " but its events say otherwise");
            }
            const bool letGo = !eventsWhere({"task_let_go"}, "taskId", id).empty();
            // A live task must have no task_let_go and a deleted one must have it, so the two
            // flags have to differ.
            if (letGo == live) {
                fail("task-let-go", who + (live ? " is live after task_let_go"
                                                : " is deleted without task_let_go"));
            }
        }
        for (const auto& [group, counts] : orders) {
            for (const auto& [order, n] : counts) {
                if (n > 1) {
                    fail("task-order", std::to_string(n) + " open tasks of " +
                                           (group.empty() ? std::string("no project")
                                                          : "project " + shortId(group)) +
                                           " at sort order " + std::to_string(order));
                }
            }
        }
    }

    void parking() {
        // Deleted tasks are included, so a moved item still finds its task after that task was let
        // go.
        const auto allTasks = conn_.select("SELECT title, project_id, created_at FROM tasks");
        for (const auto& p : conn_.select("SELECT * FROM parking_items ORDER BY rowid")) {
            const std::string id = textOr(p, "id");
            const std::string status = textOr(p, "status");
            const std::string who = "parking item " + shortId(id) + " (" + status + ")";
            const bool moved = !eventsWhere({"parking_moved"}, "itemId", id).empty();
            const bool dismissed = !eventsWhere({"parking_dismissed"}, "itemId", id).empty();
            // Each status and its event must come as a pair, in both directions. An item still
            // "open" with a parking_moved event fails the first half; one marked "dismissed" with
            // no event fails the second.
            if ((status == "moved") != moved || (status == "dismissed") != dismissed) {
                fail("parking-event", who + " disagrees with its events");
            }
            if (integer(p, "created_at").value_or(0) > setupDone_ &&
                eventsWhere({"parking_captured"}, "itemId", id).empty()) {
                fail("parking-captured", who + " has no parking_captured event");
            }
            const std::string title = trimmed(textOr(p, "text"));
            // Item and task are linked by trimmed text alone. The open check below therefore
            // relies on no unrelated task having the same title as an open item.
            const auto madeTask =
                std::any_of(allTasks.begin(), allTasks.end(),
                            [&](const SqlRow& t) { return trimmed(textOr(t, "title")) == title; });
            if (status == "moved" && !madeTask) {
                fail("parking-task", who + " has no task");
            }
            if (status == "open" && madeTask) {
                fail("parking-task", who + " made a task and is still open");
            }
        }
    }

    void habits() {
        // A result outside this table has no event type, so its log is reported as lacking an
        // event.
        static const std::map<std::string, std::string> eventOf = {
            {"full", "habit_done_full"}, {"tiny", "habit_done_tiny"}, {"skipped", "habit_skipped"}};
        const auto logs = conn_.select("SELECT * FROM habit_logs ORDER BY rowid");
        for (const auto& log : logs) {
            if (!isNull(log, "deleted_at")) {
                continue;
            }
            const std::string habitId = textOr(log, "habit_id");
            const std::string date = textOr(log, "date");
            const std::string result = textOr(log, "result");
            const auto updated = integer(log, "updated_at").value_or(0);
            const auto type = eventOf.find(result);
            const bool logged = type != eventOf.end() &&
                                std::any_of(events_.begin(), events_.end(), [&](const Event& e) {
                                    // The event must match the log's last update, not its
                                    // creation. If a log was made at 100 as tiny and changed at
                                    // 200 to full, a habit_done_full at 200 is required.
                                    return e.type == type->second &&
                                           payloadText(e, "habitId") == habitId &&
                                           payloadText(e, "date") == date && e.timestamp == updated;
                                });
            if (!logged) {
                fail("habit-log-event", "habit " + shortId(habitId) + " on " + date + " is " +
                                            result + " without its event");
            }
        }
        // The other direction: each habit event needs a log row. The result is not compared,
        // because a later event for the same day may have replaced it, and deleted logs still
        // count.
        for (const auto& e : events_) {
            if (e.type != "habit_done_full" && e.type != "habit_done_tiny" &&
                e.type != "habit_skipped") {
                continue;
            }
            const auto habitId = payloadText(e, "habitId");
            const auto date = payloadText(e, "date");
            const bool stored = std::any_of(logs.begin(), logs.end(), [&](const SqlRow& log) {
                return textOr(log, "habit_id") == habitId && textOr(log, "date") == date &&
                       integer(log, "created_at").value_or(0) <= e.timestamp;
            });
            if (!stored) {
                fail("habit-event-log",
                     e.type + " for habit " + shortId(habitId) + " on " + date + " has no log");
            }
        }
    }

    void settings() {
        for (const auto& row : conn_.select("SELECT key, value FROM settings")) {
            // Only the syntax is checked; a value of the wrong JSON type passes.
            if (Json::parse(textOr(row, "value"), nullptr, false).is_discarded()) {
                fail("settings-json", "setting " + textOr(row, "key") + " is not JSON");
            }
        }
    }

    SqlConnection& conn_;
    Instant setupDone_;
    std::unordered_map<std::string, std::string> names_;
    std::vector<Event> events_;
    std::vector<std::string> violations_;
};

} // namespace

// Builds a new Checker per call, so the events and names reflect the file as it is now.
std::vector<std::string> fileInvariantViolations(SqlConnection& conn, Instant setupDone) {
    return Checker(conn, setupDone).run();
}

// Text without a space is returned whole, since substr() accepts npos as a length.
std::string invariantName(const std::string& violation) {
    return violation.substr(0, violation.find(' '));
}

} // namespace qm::crash
