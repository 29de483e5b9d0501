/*
 * Runs the schema migrations on private in-memory databases and inspects the result through
 * SQLite's own catalogue. The helpers read tables, columns and recorded versions into plain
 * values, so a whole layout can be compared in one expectation. The tests cover the final layout
 * and its constraints, the upgrade of a filled version 1 database, repeated runs, and the rollback
 * and retry of a migration that fails halfway. applyMigrations returns the versions it has just
 * applied, which many tests use as their first check.
 */
#include "recording_connection.h"
#include "storage/migrations.h"
#include "storage/sqlite_connection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The migrations stamp their records with this value, so a test can compare applied_at exactly.
constexpr Instant appliedAt = 1'750'000'000'000;
const Clock fixedClock = [] { return appliedAt; };

// std::get throws if the value has another type, so a column of the wrong type fails the test
// instead of being converted.
std::int64_t integerOf(const SqlValue& v) {
    return std::get<std::int64_t>(v);
}
std::string textOf(const SqlValue& v) {
    return std::get<std::string>(v);
}

// Leaves out names that begin with sqlite_, such as the indexes SQLite creates by itself for
// unique and primary key constraints. The result is a set, so the order of creation does not
// matter.
std::set<std::string> schemaNames(SqlConnection& db, const std::string& type) {
    std::set<std::string> names;
    for (const auto& row :
         db.select("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%'",
                   {type})) {
        names.insert(textOf(row.at("name")));
    }
    return names;
}

struct ColumnInfo {
    std::string name;
    std::string type;
    bool notNull;
    std::optional<std::string> defaultValue;
    bool operator==(const ColumnInfo&) const = default;
};

// Lets gtest print a mismatch as readable column definitions instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const ColumnInfo& c) {
    return os << c.name << " " << c.type << (c.notNull ? " NOT NULL" : "")
              << (c.defaultValue ? " DEFAULT " + *c.defaultValue : "");
}

std::vector<ColumnInfo> columnsOf(SqlConnection& db, const std::string& table) {
    std::vector<ColumnInfo> columns;
    for (const auto& row : db.select("PRAGMA table_info(" + table + ")")) {
        // SQLite reports a default as the SQL text it was declared with: a string keeps its
        // quotes, as in 'active', and the number 1 arrives as the text 1. The value is null if
        // there is no default.
        const auto& dflt = row.at("dflt_value");
        columns.push_back(
            {textOf(row.at("name")), textOf(row.at("type")), integerOf(row.at("notnull")) == 1,
             std::holds_alternative<std::string>(dflt) ? std::optional<std::string>(textOf(dflt))
                                                       : std::nullopt}); // NOLINT
    }
    return columns;
}

// Puts the four columns shared by the data tables in front of the given ones. The order counts,
// because the lists are compared position by position. schema_migrations lacks these columns and
// is listed without this helper.
std::vector<ColumnInfo> common(std::vector<ColumnInfo> rest) {
    std::vector<ColumnInfo> all = {{"id", "TEXT", true, {}},
                                   {"created_at", "INTEGER", true, {}},
                                   {"updated_at", "INTEGER", true, {}},
                                   {"deleted_at", "INTEGER", false, {}}};
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

std::vector<std::pair<int, std::string>> recordedVersions(SqlConnection& db) {
    std::vector<std::pair<int, std::string>> versions;
    // ORDER BY 1 sorts by the first result column, the version.
    for (const auto& row : db.select("SELECT version, name FROM schema_migrations ORDER BY 1")) {
        versions.emplace_back(static_cast<int>(integerOf(row.at("version"))),
                              textOf(row.at("name")));
    }
    return versions;
}

TEST(Migrations, AnEmptyDatabaseEndsWithTheFinalLayout) {
    auto db = SqliteConnection::open(":memory:");
    // Both migrations are reported, in the order in which they ran.
    EXPECT_THAT(applyMigrations(*db, defaultMigrations(), fixedClock), ElementsAre(1, 2));

    EXPECT_EQ(
        schemaNames(*db, "table"),
        (std::set<std::string>{"projects", "tasks", "habits", "day_plans", "blocks", "habit_logs",
                               "parking_items", "events", "settings", "schema_migrations"}));
    // Indexes disappear together with their table, so a rebuild that forgets to create them again
    // would show up here.
    EXPECT_EQ(schemaNames(*db, "index"),
              (std::set<std::string>{"idx_tasks_project", "idx_day_plans_date", "idx_blocks_plan",
                                     "idx_habit_logs_day", "idx_events_time", "idx_settings_key"}));
    EXPECT_THAT(recordedVersions(*db),
                ElementsAre(std::pair{1, std::string("initial_schema")},
                            std::pair{2, std::string("sessions_and_one_off_tasks")}));
    for (const auto& row : db->select("SELECT applied_at FROM schema_migrations")) {
        EXPECT_EQ(integerOf(row.at("applied_at")), appliedAt);
    }
    // The index on tasks must sit on the rebuilt table, not vanish with the old one.
    EXPECT_EQ(db->select("SELECT tbl_name FROM sqlite_master WHERE name = 'idx_tasks_project'")
                  .at(0)
                  .at("tbl_name"),
              SqlValue{std::string("tasks")});
}

TEST(Migrations, EveryTableHasItsColumnsInOrderWithTheirDefaults) {
    auto db = SqliteConnection::open(":memory:");
    applyMigrations(*db, defaultMigrations(), fixedClock);
    // The lists follow the physical column order, so a column added by ALTER TABLE stands last,
    // like task_id in blocks. The defaults are written as SQL text, which is why an empty string
    // appears as two quotes.
    const std::vector<std::pair<std::string, std::vector<ColumnInfo>>> tables = {
        {"projects", common({{"name", "TEXT", true, {}},
                             {"colour", "TEXT", true, {}},
                             {"icon", "TEXT", true, "''"},
                             {"next_step", "TEXT", true, "''"},
                             {"status", "TEXT", true, "'active'"},
                             {"rotation_weight", "REAL", true, "1"},
                             {"sort_order", "INTEGER", true, "0"}})},
        {"tasks", common({{"project_id", "TEXT", false, {}},
                          {"title", "TEXT", true, {}},
                          {"done", "INTEGER", true, "0"},
                          {"done_at", "INTEGER", false, {}},
                          {"urgency", "TEXT", true, "'soon'"},
                          {"due_date", "TEXT", false, {}},
                          {"size", "TEXT", true, "'quick'"},
                          {"sort_order", "INTEGER", true, "0"}})},
        {"habits", common({{"name", "TEXT", true, {}},
                           {"anchor", "TEXT", true, "''"},
                           {"full_version", "TEXT", true, "''"},
                           {"tiny_version", "TEXT", true, "''"},
                           {"type", "TEXT", true, {}},
                           {"fixed_time", "TEXT", false, {}},
                           {"default_minutes", "INTEGER", true, {}},
                           {"category", "TEXT", true, "'other'"},
                           {"icon", "TEXT", true, "''"},
                           {"active", "INTEGER", true, "1"}})},
        {"day_plans", common({{"date", "TEXT", true, {}},
                              {"energy_level", "TEXT", true, {}},
                              {"focus_project_ids", "TEXT", true, "'[]'"},
                              {"reflection", "TEXT", true, "''"},
                              {"session_started_at", "INTEGER", false, {}},
                              {"session_minutes", "INTEGER", false, {}}})},
        {"blocks", common({{"day_plan_id", "TEXT", true, {}},
                           {"kind", "TEXT", true, {}},
                           {"project_id", "TEXT", false, {}},
                           {"habit_id", "TEXT", false, {}},
                           {"label", "TEXT", true, "''"},
                           {"anchored", "INTEGER", true, "0"},
                           {"planned_start", "INTEGER", true, {}},
                           {"planned_minutes", "INTEGER", true, {}},
                           {"sort_order", "INTEGER", true, "0"},
                           {"actual_start", "INTEGER", false, {}},
                           {"actual_end", "INTEGER", false, {}},
                           {"actual_minutes", "INTEGER", false, {}},
                           {"status", "TEXT", true, "'planned'"},
                           {"timer", "TEXT", false, {}},
                           {"task_id", "TEXT", false, {}}})},
        {"habit_logs", common({{"habit_id", "TEXT", true, {}},
                               {"date", "TEXT", true, {}},
                               {"result", "TEXT", true, {}}})},
        {"parking_items", common({{"text", "TEXT", true, {}},
                                  {"project_id", "TEXT", false, {}},
                                  {"status", "TEXT", true, "'open'"}})},
        {"events", common({{"type", "TEXT", true, {}},
                           {"payload", "TEXT", true, "'{}'"},
                           {"timestamp", "INTEGER", true, {}}})},
        {"settings", common({{"key", "TEXT", true, {}}, {"value", "TEXT", true, {}}})},
        {"schema_migrations",
         {{"version", "INTEGER", true, {}},
          {"name", "TEXT", true, {}},
          {"applied_at", "INTEGER", true, {}}}},
    };
    for (const auto& [table, expected] : tables) {
        EXPECT_THAT(columnsOf(*db, table), ::testing::ElementsAreArray(expected)) << table;
    }

    // Collects each foreign key as text, for example blocks.day_plan_id -> day_plans.id.
    std::set<std::string> references;
    for (const auto& table : {"tasks", "blocks", "habit_logs", "parking_items"}) {
        for (const auto& row : db->select(std::string("PRAGMA foreign_key_list(") + table + ")")) {
            references.insert(table + ("." + textOf(row.at("from"))) + " -> " +
                              textOf(row.at("table")) + "." + textOf(row.at("to")));
        }
    }
    // Nothing is expected for tasks and parking_items, and their project_id is therefore an
    // ordinary column. The same goes for project_id, habit_id and task_id in blocks.
    EXPECT_EQ(references, (std::set<std::string>{"blocks.day_plan_id -> day_plans.id",
                                                 "habit_logs.habit_id -> habits.id"}));
}

// A valid row per table, so each CHECK can be tried on its own.
struct CheckCase {
    std::string table;
    // Names the columns that a row needs besides the id and timestamps; validValues holds matching
    // SQL literals in the same order.
    std::string validColumns;
    std::string validValues;
    // The column under test. It may be one of validColumns or one that is left to its default.
    std::string column;
    std::vector<std::string> allowed;
};

TEST(Migrations, EnumeratedColumnsAcceptOnlyTheirValues) {
    auto db = SqliteConnection::open(":memory:");
    applyMigrations(*db, defaultMigrations(), fixedClock);
    const std::vector<CheckCase> cases = {
        {"projects", "name, colour", "'n', '#fff'", "status", {"active", "archived"}},
        {"tasks", "title", "'t'", "urgency", {"today", "soon", "later"}},
        {"tasks", "title", "'t'", "size", {"quick", "block"}},
        {"habits", "name, type, default_minutes", "'h', 'fixed', 5", "type", {"fixed", "floating"}},
        {"day_plans",
         "date, energy_level",
         "'2025-01-01', 'low'",
         "energy_level",
         {"low", "medium", "high"}},
        {"blocks",
         "day_plan_id, kind, planned_start, planned_minutes",
         "'p', 'work', 0, 25",
         "kind",
         {"work", "habit", "break"}},
        {"blocks",
         "day_plan_id, kind, planned_start, planned_minutes",
         "'p', 'work', 0, 25",
         "status",
         {"planned", "active", "done", "skipped"}},
        {"habit_logs",
         "habit_id, date, result",
         "'h', '2025-01-01', 'full'",
         "result",
         {"full", "tiny", "skipped"}},
        {"parking_items", "text", "'x'", "status", {"open", "moved", "dismissed"}},
    };
    // Counts the inserts across all cases, so that ids, and the dates made from it, never repeat.
    int n = 0;
    for (const auto& c : cases) {
        // Works in two steps: first a row that is valid throughout, then an update of the one
        // column. Whatever fails in the second step is due to the value under test.
        auto insert = [&](const std::string& value) {
            const std::string id = "row-" + std::to_string(++n);
            // Unique dates keep the partial unique indexes out of the way.
            std::string values = c.validValues;
            if (const auto at = values.find("'2025-01-01'"); at != std::string::npos) {
                // The literal is 12 characters long, ten for the date and two for the quotes. The
                // day is 10 + n: day_plans gets n from 14 to 17 and so days 24 to 27, while
                // habit_logs gets days 37 to 40. These are no calendar days, but the column is
                // plain text and takes them.
                values.replace(at, 12, "'2025-01-" + std::to_string(10 + n) + "'");
            }
            db->execute("INSERT INTO " + c.table + " (id, created_at, updated_at, " +
                            c.validColumns + ") VALUES (?, 0, 0, " + values + ")",
                        {id});
            db->execute("UPDATE " + c.table + " SET " + c.column + " = ? WHERE id = ?",
                        {value, id});
        };
        for (const auto& value : c.allowed) {
            EXPECT_NO_THROW(insert(value)) << c.table << "." << c.column << " = " << value;
        }
        // EXPECT_THROW would accept any StorageError. Catching it here allows a check that the
        // CHECK constraint was the cause and not, say, a unique index.
        try {
            insert("bogus");
            ADD_FAILURE() << c.table << "." << c.column << " accepted a bogus value";
        } catch (const StorageError& e) {
            EXPECT_THAT(e.what(), HasSubstr("CHECK constraint failed")) << c.table;
        }
    }
}

TEST(Migrations, UniqueIndexesHoldForLiveRowsAndForSettingsForEver) {
    struct Case {
        std::string table;
        std::string columns;
        std::string values;
        // True if a soft-deleted row gives up its place in the unique index, false if it keeps it.
        bool softDeleteFrees;
    };
    const std::vector<Case> cases = {
        {"day_plans", "date, energy_level", "'2025-03-01', 'low'", true},
        {"habit_logs", "habit_id, date, result", "'h1', '2025-03-01', 'full'", true},
        {"settings", "key, value", "'theme', '\"dark\"'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // A new database for each case, so the ids first, second and third can be used again.
        auto db = SqliteConnection::open(":memory:");
        applyMigrations(*db, defaultMigrations(), fixedClock);
        // Inserts the same key values each time with a different id, so a refusal comes from the
        // unique index and not from the primary key.
        auto insert = [&](const std::string& id) {
            db->execute("INSERT INTO " + c.table + " (id, created_at, updated_at, " + c.columns +
                            ") VALUES (?, 0, 0, " + c.values + ")",
                        {id});
        };
        insert("first");
        EXPECT_THROW(insert("second"), StorageError);
        db->execute("UPDATE " + c.table + " SET deleted_at = 1 WHERE id = 'first'");
        if (c.softDeleteFrees) {
            EXPECT_NO_THROW(insert("second"));
            // The second row is live now and holds the key in its turn, so the index still works
            // after a soft delete.
            EXPECT_THROW(insert("third"), StorageError);
        } else {
            // For settings even a deleted row keeps its key, so a new value has to go into the
            // existing row.
            EXPECT_THROW(insert("second"), StorageError);
        }
    }
    // Other habits and other days are independent.
    auto db = SqliteConnection::open(":memory:");
    applyMigrations(*db, defaultMigrations(), fixedClock);
    // Habit and day form the key together: a and b share the day, a and c the habit. No habits h1
    // or h2 exist, so these rows also rely on the foreign key being declared but not enforced.
    EXPECT_NO_THROW(
        db->execute("INSERT INTO habit_logs (id, created_at, updated_at, habit_id, date, result) "
                    "VALUES ('a', 0, 0, 'h1', '2025-03-01', 'full'), "
                    "('b', 0, 0, 'h2', '2025-03-01', 'full'), "
                    "('c', 0, 0, 'h1', '2025-03-02', 'tiny')"));
}

// Builds a database at version 1 with one project, two tasks, a day plan and a block, using just
// the columns that version 1 has. Two tests start from it, one for a successful upgrade and one
// for a failed one.
void makeVersionOne(SqlConnection& db) {
    EXPECT_THAT(applyMigrations(db, {defaultMigrations().at(0)}, fixedClock), ElementsAre(1));
    db.execute("INSERT INTO projects (id, created_at, updated_at, name, colour) "
               "VALUES ('p1', 1, 1, 'Book', '#FF6B61')");
    // One live and one deleted task, with different numbers in nearly all columns, so a copy that
    // mixes up columns or drops deleted rows is noticed.
    db.execute("INSERT INTO tasks (id, created_at, updated_at, deleted_at, project_id, title, "
               "done, sort_order) VALUES "
               "('t1', 100, 200, NULL, 'p1', 'Outline', 1, 3), "
               "('t2', 110, 210, 250, 'p1', 'Deleted one', 0, 7)");
    db.execute("INSERT INTO day_plans (id, created_at, updated_at, date, energy_level, "
               "focus_project_ids, reflection) VALUES ('d1', 5, 6, '2025-03-01', 'high', "
               "'[\"p1\"]', 'good day')");
    db.execute("INSERT INTO blocks (id, created_at, updated_at, day_plan_id, kind, project_id, "
               "planned_start, planned_minutes, status, timer) VALUES ('b1', 7, 8, 'd1', 'work', "
               "'p1', 1000, 40, 'done', '{\"x\":1}')");
}

TEST(Migrations, AVersionOneDatabaseKeepsEveryTaskAndGainsTheNewColumns) {
    auto db = SqliteConnection::open(":memory:");
    makeVersionOne(*db);
    // Version 1 is already recorded, so 2 alone is applied and reported.
    EXPECT_THAT(applyMigrations(*db, defaultMigrations(), fixedClock), ElementsAre(2));

    const auto tasks = db->select("SELECT * FROM tasks ORDER BY id");
    ASSERT_EQ(tasks.size(), 2u);
    // Lists the complete rows, including the columns that are new in version 2. Old values must be
    // unchanged, such as the deletion time 250 of t2, and the new columns must hold null or their
    // default. In t1, done stays 1 with done_at null, since version 1 had no completion time to
    // carry over.
    const std::vector<SqlRow> expected = {
        {{"id", std::string("t1")},
         {"created_at", std::int64_t{100}},
         {"updated_at", std::int64_t{200}},
         {"deleted_at", nullptr},
         {"project_id", std::string("p1")},
         {"title", std::string("Outline")},
         {"done", std::int64_t{1}},
         {"done_at", nullptr},
         {"urgency", std::string("soon")},
         {"due_date", nullptr},
         {"size", std::string("quick")},
         {"sort_order", std::int64_t{3}}},
        {{"id", std::string("t2")},
         {"created_at", std::int64_t{110}},
         {"updated_at", std::int64_t{210}},
         {"deleted_at", std::int64_t{250}},
         {"project_id", std::string("p1")},
         {"title", std::string("Deleted one")},
         {"done", std::int64_t{0}},
         {"done_at", nullptr},
         {"urgency", std::string("soon")},
         {"due_date", nullptr},
         {"size", std::string("quick")},
         {"sort_order", std::int64_t{7}}},
    };
    EXPECT_EQ(tasks, expected);

    const auto plan = db->select("SELECT * FROM day_plans").at(0);
    EXPECT_EQ(plan.at("reflection"), SqlValue{std::string("good day")});
    // The new session columns are null for a plan from version 1, the same state as a plan without
    // a session.
    EXPECT_EQ(plan.at("session_started_at"), SqlValue{nullptr});
    EXPECT_EQ(plan.at("session_minutes"), SqlValue{nullptr});
    const auto block = db->select("SELECT * FROM blocks").at(0);
    // The JSON text must come through the upgrade character for character.
    EXPECT_EQ(block.at("timer"), SqlValue{std::string("{\"x\":1}")});
    EXPECT_EQ(block.at("task_id"), SqlValue{nullptr});

    // One-off tasks need a task without a project.
    EXPECT_EQ(db->execute("INSERT INTO tasks (id, created_at, updated_at, title) "
                          "VALUES ('t3', 1, 1, 'Taxes')")
                  .rowsAffected,
              1);
}

TEST(Migrations, ASecondRunOnlyLooksAtTheBookkeeping) {
    auto real = std::shared_ptr<SqlConnection>(SqliteConnection::open(":memory:"));
    applyMigrations(*real, defaultMigrations(), fixedClock);
    // Passes the calls on to the real connection and keeps the text of each statement, so the test
    // can see what the second run asks of the database.
    test::RecordingConnection recording(real);
    EXPECT_TRUE(applyMigrations(recording, defaultMigrations(), fixedClock).empty());
    // Two statements are the whole cost of a start with nothing to do: make sure that the
    // bookkeeping table exists, and read the versions from it. No migration statement runs again.
    ASSERT_EQ(recording.statements.size(), 2u);
    EXPECT_THAT(recording.statements[0], HasSubstr("CREATE TABLE IF NOT EXISTS schema_migrations"));
    EXPECT_EQ(recording.statements[1], "SELECT version FROM schema_migrations");
}

TEST(Migrations, RunsInVersionOrderAndIgnoresUnknownRecordedVersions) {
    auto db = SqliteConnection::open(":memory:");
    // Made by hand so that a version unknown to this program can be recorded before any migration
    // runs.
    db->execute("CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY NOT NULL, "
                "name TEXT NOT NULL, applied_at INTEGER NOT NULL)");
    db->execute("INSERT INTO schema_migrations VALUES (99, 'from_the_future', 1)");
    const std::vector<Migration> reversed = {defaultMigrations()[1], defaultMigrations()[0]};
    // Version 99 is recorded, yet 1 and 2 still run: what counts is whether each version is
    // recorded, not which one is the highest. The list is given in reverse and must be sorted by
    // version first.
    EXPECT_THAT(applyMigrations(*db, reversed, fixedClock), ElementsAre(1, 2));
    // The unknown record stays beside the two new ones.
    EXPECT_EQ(recordedVersions(*db).size(), 3u);
}

TEST(Migrations, AFailingMigrationLeavesNothingBehindAndCanBeRetried) {
    auto db = SqliteConnection::open(":memory:");
    // The second migration fails at its middle statement, so there is one table made before the
    // failure and one that is never reached.
    std::vector<Migration> migrations = {
        {1, "first", {"CREATE TABLE a (x)"}},
        {2,
         "second",
         {"CREATE TABLE b (x)", "INSERT INTO nowhere VALUES (1)", "CREATE TABLE c (x)"}},
        {3, "third", {"CREATE TABLE d (x)"}},
    };
    try {
        applyMigrations(*db, migrations, fixedClock);
        FAIL() << "expected the second migration to fail";
    } catch (const StorageError& e) {
        // The engine's own message arrives unaltered.
        EXPECT_STREQ(e.what(), "no such table: nowhere");
    }
    // Each migration stands or falls as a unit: a remains because version 1 was complete, b is
    // undone with version 2, and d is missing because the run stops at the failure.
    EXPECT_EQ(schemaNames(*db, "table"), (std::set<std::string>{"schema_migrations", "a"}));
    EXPECT_THAT(recordedVersions(*db), ElementsAre(std::pair{1, std::string("first")}));

    // Replaces the failing statement with one that works. The retry then creates b again, which
    // would fail if the first attempt had left it behind.
    migrations[1].statements[1] = "INSERT INTO b VALUES (1)";
    EXPECT_THAT(applyMigrations(*db, migrations, fixedClock), ElementsAre(2, 3));
    EXPECT_EQ(schemaNames(*db, "table"),
              (std::set<std::string>{"schema_migrations", "a", "b", "c", "d"}));
}

TEST(Migrations, AFailureLateInTheTaskRebuildRestoresTheOldTasksTable) {
    auto db = SqliteConnection::open(":memory:");
    makeVersionOne(*db);
    // A stray column makes the sixth statement of migration 2 fail after tasks was rebuilt.
    db->execute("ALTER TABLE blocks ADD COLUMN task_id TEXT");
    // The failure comes after the tasks table has been replaced, so undoing it has to bring back a
    // table that was already dropped, with its rows and its index.
    EXPECT_THROW(applyMigrations(*db, defaultMigrations(), fixedClock), StorageError);

    EXPECT_THAT(recordedVersions(*db), ElementsAre(std::pair{1, std::string("initial_schema")}));
    // A leftover tasks_v2 would mean that the rebuild was only partly undone.
    EXPECT_EQ(schemaNames(*db, "table").count("tasks_v2"), 0u);
    const auto columns = columnsOf(*db, "tasks");
    // Version 1 has eight columns in tasks, the four shared ones plus project_id, title, done and
    // sort_order; version 2 has twelve.
    ASSERT_EQ(columns.size(), 8u);
    EXPECT_EQ(columns[4].name, "project_id");
    // In version 1 a task must have a project, whereas version 2 allows null. This tells the old
    // table from the rebuilt one.
    EXPECT_TRUE(columns[4].notNull);
    // Both tasks are counted, the soft-deleted one included.
    EXPECT_EQ(db->select("SELECT count(*) AS n FROM tasks").at(0).at("n"),
              SqlValue{std::int64_t{2}});
    EXPECT_EQ(schemaNames(*db, "index").count("idx_tasks_project"), 1u);

    // With the stray column gone, nothing clashes any more, and the same migration has to run
    // through from its beginning.
    db->execute("ALTER TABLE blocks DROP COLUMN task_id");
    EXPECT_THAT(applyMigrations(*db, defaultMigrations(), fixedClock), ElementsAre(2));
}

} // namespace
} // namespace qm
