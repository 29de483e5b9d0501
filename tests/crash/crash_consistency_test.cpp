// The crash harness itself (what it counts and what it recognises as broken),
// then the sweep: the store's actions killed after every commit.

#include "crash/harness/action_run.h"
#include "crash/harness/commit_counter.h"
#include "crash/harness/file_invariants.h"
#include "crash/harness/file_snapshot.h"
#include "crash/harness/kill_sweep.h"
#include "crash/harness/sample_day.h"
#include "planning/scoped_time_zone.h"
#include "state/application_store.h"
#include "storage/migrations.h"
#include "storage/repositories.h"
#include "storage/sqlite_connection.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace qm::crash {
namespace {

// One script run in order against a table t, with the number of commits it must add up to.
struct CountCase {
    const char* name;
    std::vector<std::string> statements;
    std::int64_t commits;
};

TEST(CommitCounter, CountsWhatBecameDurable) {
    // The two savepoint cases differ in what is outermost. With no BEGIN, savepoint a is itself
    // the transaction: releasing b makes nothing durable, and releasing a is the one commit.
    // Inside a BEGIN, releasing a commits nothing, so only the final COMMIT counts.
    const CountCase cases[] = {
        {"a write outside a transaction", {"INSERT INTO t VALUES (1)"}, 1},
        {"a transaction of two writes",
         {"BEGIN IMMEDIATE", "INSERT INTO t VALUES (1)", "UPDATE t SET x = 2", "COMMIT"},
         1},
        {"a rolled back transaction", {"BEGIN", "INSERT INTO t VALUES (1)", "ROLLBACK"}, 0},
        {"nested savepoints release once",
         {"SAVEPOINT a", "INSERT INTO t VALUES (1)", "SAVEPOINT b", "DELETE FROM t", "RELEASE b",
          "RELEASE SAVEPOINT a"},
         1},
        {"a partial rollback keeps the transaction open",
         {"BEGIN", "SAVEPOINT a", "INSERT INTO t VALUES (1)", "ROLLBACK TO a", "RELEASE a",
          "INSERT INTO t VALUES (2)", "COMMIT"},
         1},
        {"reads and pragmas", {"PRAGMA user_version", "  select 1"}, 0},
    };
    for (const auto& c : cases) {
        std::shared_ptr<SqlConnection> inner = SqliteConnection::open(":memory:");
        // Created on the inner connection before the counter wraps it, so this write is not part
        // of the count.
        inner->execute("CREATE TABLE t (x INTEGER)");
        CommitCounter counter(inner);
        for (const auto& sql : c.statements) {
            counter.execute(sql);
        }
        EXPECT_EQ(counter.commits(), c.commits) << c.name;
        // Every script ends with its transaction closed, so a counter that still reports one open
        // has lost track of the nesting.
        EXPECT_FALSE(counter.inTransaction()) << c.name;
    }
}

// The block runs in a child process. The bare INSERT is commit 1 and the BEGIN to COMMIT group is
// commit 2, so the kill must land there; reaching std::exit(0) would be a normal exit and fail the
// test.
TEST(CommitCounter, KillsTheProcessRightAfterTheChosenCommit) {
    EXPECT_EXIT(
        {
            std::shared_ptr<SqlConnection> inner = SqliteConnection::open(":memory:");
            inner->execute("CREATE TABLE t (x INTEGER)");
            CommitCounter counter(inner);
            counter.killAfter(2);
            counter.execute("INSERT INTO t VALUES (1)");
            counter.execute("BEGIN");
            counter.execute("INSERT INTO t VALUES (2)");
            counter.execute("COMMIT");
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
}

// A day built by real store actions, then damaged the way a half-applied action
// would leave it.
class FileInvariantsTest : public ::testing::Test {
protected:
    FileInvariantsTest() {
        conn = SqliteConnection::open(":memory:");
        applyMigrations(*conn, defaultMigrations(), [this] { return clock; });
        repos = makeRepositories(conn, {[this] { return clock; }, newId});
        loadSampleData(*repos, crashSample());
        // Taken at 08:00, while the clock still stands where the sample data was loaded. The first
        // step comes before the first action, so startSession runs at 08:07 and everything the
        // store does lies strictly later than this mark.
        setupDone = clock;
        store.init(repos);
        step();
        store.startSession(90, false);
        step();
        store.togglePause();
        step();
        store.capture("Buy stamps");
        step();
        const auto items = repos->parking.list("open");
        // The item is looked up by its text to learn its id, and while it is still in the open
        // list, since the next call moves it to the tasks.
        const auto stamps = std::find_if(items.begin(), items.end(), [](const ParkingItem& p) {
            return p.text == "Buy stamps";
        });
        store.moveParkingToTasks(stamps->id, stamps->text);
        step();
        store.setTaskDone(store.state().tasks->front().id, true);
        step();
        store.logHabit(store.state().habits->front().id, "tiny");
    }

    // The store, the migrations and the repositories all read this clock through lambdas, so
    // moving it moves time for all of them and gives each action its own moment.
    void step() { clock += 7 * msPerMinute; }
    // Reduces each violation to its invariant's name, so a test can look for "active-timer"
    // whatever else the message says.
    std::vector<std::string> names() {
        std::vector<std::string> found;
        for (const auto& v : fileInvariantViolations(*conn, setupDone)) {
            found.push_back(invariantName(v));
        }
        return found;
    }

    // Members are initialised in this order: the time zone must be set before the clock is worked
    // out from a time of day.
    ScopedTimeZone zone{runTimeZone};
    Instant clock = clockTimeOn(runFirstDay, "08:00");
    Instant setupDone = 0;
    std::shared_ptr<SqlConnection> conn;
    std::shared_ptr<Repositories> repos;
    // Declared last and so destroyed first, while the clock and the repositories it uses still
    // exist.
    ApplicationStore store{[this] { return clock; }};
};

TEST_F(FileInvariantsTest, AWholeDayOfActionsBreaksNothing) {
    // Compared with an empty list instead of tested for emptiness, so a failure prints the
    // violations themselves.
    EXPECT_EQ(fileInvariantViolations(*conn, setupDone), std::vector<std::string>{});
}

TEST_F(FileInvariantsTest, EachHalfAppliedShapeIsRecognised) {
    struct Damage {
        const char* sql;
        const char* invariant;
    };
    // Each statement breaks one half of a pair that an action writes together, such as a row
    // without its event. A timer is damaged twice, once missing and once as cut-off JSON, and both
    // must be reported under the same name.
    const Damage damages[] = {
        {"UPDATE blocks SET timer = NULL WHERE status = 'active'", "active-timer"},
        {"UPDATE blocks SET timer = '{\"status\":' WHERE status = 'active'", "active-timer"},
        {"UPDATE blocks SET status = 'done', actual_minutes = 3 WHERE status = 'active'",
         "finished-timer"},
        {"UPDATE blocks SET status = 'active', actual_start = 1 WHERE status = 'planned'",
         "one-active"},
        {"DELETE FROM events WHERE type = 'block_started'", "block-event"},
        {"DELETE FROM events WHERE type = 'session_planned'", "session-event"},
        {"UPDATE events SET payload = json_set(payload, '$.blocks', 99) "
         "WHERE type = 'session_planned'",
         "plan-blocks"},
        {"UPDATE blocks SET deleted_at = NULL, sort_order = 0 WHERE status = 'planned'",
         "block-order"},
        {"UPDATE day_plans SET deleted_at = 1", "block-plan"},
        {"UPDATE parking_items SET status = 'open' WHERE status = 'moved'", "parking-task"},
        {"DELETE FROM events WHERE type = 'parking_moved'", "parking-event"},
        {"DELETE FROM events WHERE type = 'parking_captured'", "parking-captured"},
        {"DELETE FROM events WHERE type = 'task_created'", "task-created"},
        {"DELETE FROM events WHERE type = 'task_done'", "task-event"},
        {"UPDATE tasks SET done_at = NULL WHERE done = 1", "task-fields"},
        {"UPDATE tasks SET sort_order = 0 WHERE project_id IS NOT NULL", "task-order"},
        {"DELETE FROM events WHERE type LIKE 'habit_%'", "habit-log-event"},
        {"DELETE FROM habit_logs", "habit-event-log"},
        {"UPDATE settings SET value = '{'", "settings-json"},
    };
    // Stores a setting before the savepoint, so the last damage has a row in settings to spoil.
    store.updateSettings({{"breakMinutes", 10}});
    // An assertion that stops the test: if the file were already broken, finding a violation after
    // a damage would prove nothing.
    ASSERT_EQ(fileInvariantViolations(*conn, setupDone), std::vector<std::string>{});
    conn->execute("SAVEPOINT pristine");
    for (const auto& d : damages) {
        conn->execute(d.sql);
        const auto found = names();
        // One damage may break several invariants, so only the presence of the named one is
        // required.
        EXPECT_NE(std::find(found.begin(), found.end(), d.invariant), found.end())
            << d.sql << " should break " << d.invariant;
        // ROLLBACK TO undoes the damage but keeps the savepoint, so the next statement starts from
        // the same undamaged day.
        conn->execute("ROLLBACK TO pristine");
    }
    conn->execute("RELEASE pristine");
}

TEST_F(FileInvariantsTest, TheDigestIgnoresIdsButNotContent) {
    // The same rows under other ids, wherever an id appears.
    std::vector<std::pair<std::string, std::string>> renames;
    // Only the id is used from each pair; every one gets a fresh id in its place.
    for (const auto& [id, name] : canonicalNames(*conn)) {
        renames.emplace_back(id, newId());
    }
    std::shared_ptr<SqlConnection> copy = SqliteConnection::open(":memory:");
    applyMigrations(*copy, defaultMigrations(), [this] { return clock; });
    for (const auto& table : dataTables()) {
        // Rows are copied in rowid order so that they enter the copy in the same sequence as in
        // the source.
        for (const auto& row : conn->select("SELECT * FROM " + table + " ORDER BY rowid")) {
            std::string columns;
            std::string marks;
            SqlParams values;
            // Taken by value, because the text is edited below while the selected row stays as it
            // was read.
            for (auto [column, value] : row) {
                if (auto* text = std::get_if<std::string>(&value)) {
                    for (const auto& [from, to] : renames) {
                        // Searches the whole text, not just id columns, so ids embedded in a JSON
                        // payload are renamed too. The search resumes where the replacement
                        // starts, which ends only because the new id differs from the old one.
                        for (auto at = text->find(from); at != std::string::npos;
                             at = text->find(from, at)) {
                            text->replace(at, from.size(), to);
                        }
                    }
                }
                columns += (columns.empty() ? "" : ", ") + column;
                marks += marks.empty() ? "?" : ", ?";
                values.push_back(value);
            }
            // Values are bound through the marks, "?, ?" for two columns; only table and column
            // names are joined into the text.
            copy->execute("INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")",
                          values);
        }
    }
    const std::string digest = fileDigest(*conn);
    EXPECT_EQ(fileDigest(*copy), digest);
    // Shifting the order of a single task by one must be enough to change the digest; otherwise
    // the equality above could come from a digest that notices too little.
    copy->execute("UPDATE tasks SET sort_order = sort_order + 1 WHERE rowid = 1");
    EXPECT_NE(fileDigest(*copy), digest);
}

TEST(CrashSweep, EveryKillLeavesTheFileAsAfterAWholeAction) {
    const auto work =
        std::filesystem::temp_directory_path() / ("quillmoth-crash-" + std::to_string(::getpid()));
    const auto report = runSweep({.driverPath = QM_CRASH_DRIVER,
                                  .workDir = work.string(),
                                  .seed = 7,
                                  .steps = 250,
                                  .killPoints = 250,
                                  .timedKills = 10});
    std::filesystem::remove_all(work);
    // A sweep that barely ran would also report no trouble, so a minimum number of runs is
    // required before its result means anything.
    EXPECT_GT(report.runs, 150);
    EXPECT_TRUE(report.clean()) << report.summary();
}

} // namespace
} // namespace qm::crash
