/*
 * Holds the SQL for each schema version and brings a database up to date by running the versions
 * it has not recorded yet. The runner reads the recorded versions from schema_migrations, sorts
 * the given migrations by number and passes each one still wanted to a helper that runs it in a
 * transaction of its own. The record of a version is written in that same transaction, so a
 * version is on record exactly when its changes are in place. A database that has recorded a
 * version skips it from then on, so schema changes belong in a new migration and not in an old
 * one.
 */
#include "storage/migrations.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace qm {

namespace {

// Every table but schema_migrations starts with these four columns.
std::string createTable(const std::string& name, const std::string& columns) {
    // The text is joined as it stands, with nothing quoted, so name and columns must be fixed SQL
    // from this code. columns must not be empty, since a comma already stands before it.
    return "CREATE TABLE " + name +
           " (id TEXT PRIMARY KEY NOT NULL, created_at INTEGER NOT NULL, "
           "updated_at INTEGER NOT NULL, deleted_at INTEGER, " +
           columns + ")";
}

// Statements run in list order, so each index comes after its table. Rows are deleted by setting
// deleted_at, which is why the unique indexes on day_plans and habit_logs cover live rows only: a
// deleted plan does not block a new one for the same date. The project_id and habit_id of a block,
// and the project_id of a parking item, carry no reference, so SQLite does not check that the row
// they name exists.
const Migration initialSchema{
    1,
    "initial_schema",
    {
        createTable(
            "projects",
            "name TEXT NOT NULL, "
            "colour TEXT NOT NULL, "
            "icon TEXT NOT NULL DEFAULT '', "
            "next_step TEXT NOT NULL DEFAULT '', "
            "status TEXT NOT NULL DEFAULT 'active' CHECK (status IN ('active','archived')), "
            "rotation_weight REAL NOT NULL DEFAULT 1, "
            "sort_order INTEGER NOT NULL DEFAULT 0"),

        createTable("tasks", "project_id TEXT NOT NULL REFERENCES projects(id), "
                             "title TEXT NOT NULL, "
                             "done INTEGER NOT NULL DEFAULT 0, "
                             "sort_order INTEGER NOT NULL DEFAULT 0"),

        "CREATE INDEX idx_tasks_project ON tasks(project_id)",

        createTable("habits", "name TEXT NOT NULL, "
                              "anchor TEXT NOT NULL DEFAULT '', "
                              "full_version TEXT NOT NULL DEFAULT '', "
                              "tiny_version TEXT NOT NULL DEFAULT '', "
                              "type TEXT NOT NULL CHECK (type IN ('fixed','floating')), "
                              "fixed_time TEXT, "
                              "default_minutes INTEGER NOT NULL, "
                              "category TEXT NOT NULL DEFAULT 'other', "
                              "icon TEXT NOT NULL DEFAULT '', "
                              "active INTEGER NOT NULL DEFAULT 1"),

        createTable("day_plans",
                    "date TEXT NOT NULL, "
                    "energy_level TEXT NOT NULL CHECK (energy_level IN ('low','medium','high')), "
                    "focus_project_ids TEXT NOT NULL DEFAULT '[]', "
                    "reflection TEXT NOT NULL DEFAULT ''"),

        "CREATE UNIQUE INDEX idx_day_plans_date ON day_plans(date) WHERE deleted_at IS NULL",

        createTable("blocks", "day_plan_id TEXT NOT NULL REFERENCES day_plans(id), "
                              "kind TEXT NOT NULL CHECK (kind IN ('work','habit','break')), "
                              "project_id TEXT, "
                              "habit_id TEXT, "
                              "label TEXT NOT NULL DEFAULT '', "
                              "anchored INTEGER NOT NULL DEFAULT 0, "
                              "planned_start INTEGER NOT NULL, "
                              "planned_minutes INTEGER NOT NULL, "
                              "sort_order INTEGER NOT NULL DEFAULT 0, "
                              "actual_start INTEGER, "
                              "actual_end INTEGER, "
                              "actual_minutes INTEGER, "
                              "status TEXT NOT NULL DEFAULT 'planned' "
                              "CHECK (status IN ('planned','active','done','skipped')), "
                              "timer TEXT"),

        "CREATE INDEX idx_blocks_plan ON blocks(day_plan_id)",

        createTable("habit_logs",
                    "habit_id TEXT NOT NULL REFERENCES habits(id), "
                    "date TEXT NOT NULL, "
                    "result TEXT NOT NULL CHECK (result IN ('full','tiny','skipped'))"),

        "CREATE UNIQUE INDEX idx_habit_logs_day ON habit_logs(habit_id, date) "
        "WHERE deleted_at IS NULL",

        createTable(
            "parking_items",
            "text TEXT NOT NULL, "
            "project_id TEXT, "
            "status TEXT NOT NULL DEFAULT 'open' CHECK (status IN ('open','moved','dismissed'))"),

        createTable("events", "type TEXT NOT NULL, "
                              "payload TEXT NOT NULL DEFAULT '{}', "
                              "timestamp INTEGER NOT NULL"),

        "CREATE INDEX idx_events_time ON events(timestamp)",

        createTable("settings", "key TEXT NOT NULL, "
                                "value TEXT NOT NULL"),

        // Over all rows: a key keeps its one row for ever and is revived on write.
        "CREATE UNIQUE INDEX idx_settings_key ON settings(key)",
    },
};

// The order of the rebuild matters: the new table is filled before the old one is dropped, and
// only then is the name free for the rename. Dropping tasks also drops its index, so that is
// created again. Copied tasks take the defaults for what the old table lacked: no done_at or
// due_date, urgency 'soon' and size 'quick'. The columns added to blocks and day_plans allow NULL,
// which is what existing rows get.
const Migration sessionsAndOneOffTasks{
    2,
    "sessions_and_one_off_tasks",
    {
        // SQLite cannot drop NOT NULL or a reference in place, so tasks is rebuilt.
        createTable(
            "tasks_v2",
            "project_id TEXT, "
            "title TEXT NOT NULL, "
            "done INTEGER NOT NULL DEFAULT 0, "
            "done_at INTEGER, "
            "urgency TEXT NOT NULL DEFAULT 'soon' CHECK (urgency IN ('today','soon','later')), "
            "due_date TEXT, "
            "size TEXT NOT NULL DEFAULT 'quick' CHECK (size IN ('quick','block')), "
            "sort_order INTEGER NOT NULL DEFAULT 0"),

        "INSERT INTO tasks_v2 (id, created_at, updated_at, deleted_at, project_id, title, done, "
        "sort_order) SELECT id, created_at, updated_at, deleted_at, project_id, title, done, "
        "sort_order FROM tasks",

        "DROP TABLE tasks",

        "ALTER TABLE tasks_v2 RENAME TO tasks",

        "CREATE INDEX idx_tasks_project ON tasks(project_id)",

        "ALTER TABLE blocks ADD COLUMN task_id TEXT",

        "ALTER TABLE day_plans ADD COLUMN session_started_at INTEGER",

        "ALTER TABLE day_plans ADD COLUMN session_minutes INTEGER",
    },
};

// Accepts a version in whichever type the connection returns it: 2, 2.0 and "2" all give 2. NULL,
// or text that does not start with a number or is out of range, gives nothing.
std::optional<int> versionOf(const SqlValue& value) {
    if (const auto* n = std::get_if<std::int64_t>(&value)) {
        return static_cast<int>(*n);
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return static_cast<int>(*d);
    }
    if (const auto* s = std::get_if<std::string>(&value)) {
        try {
            return std::stoi(*s);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Runs one migration and records it, or leaves the database as it was and rethrows. The statements
// must not begin or commit a transaction themselves, as they already run inside one.
void applyOne(SqlConnection& conn, const Migration& migration, const Clock& now) {
    // IMMEDIATE takes the write lock up front, so another window's writes wait on the busy
    // timeout instead of failing the migration half-way.
    conn.execute("BEGIN IMMEDIATE");
    // BEGIN stays outside the try: if it fails, this function has opened no transaction to roll
    // back.
    try {
        for (const auto& statement : migration.statements) {
            conn.execute(statement);
        }
        conn.execute("INSERT INTO schema_migrations (version, name, applied_at) VALUES (?, ?, ?)",
                     {std::int64_t{migration.version}, migration.name, now()});
        conn.execute("COMMIT");
    } catch (...) {
        try {
            conn.execute("ROLLBACK");
        } catch (...) {
            // The original error is the one worth reporting.
        }
        // The inner handler has ended by now, so this rethrows the error that stopped the
        // migration and not one from ROLLBACK.
        throw;
    }
}

} // namespace

// Built on the first call and shared by later ones, so the returned reference stays valid. A new
// migration is added to this list under a version number of its own, because a number already
// applied is skipped.
const std::vector<Migration>& defaultMigrations() {
    static const std::vector<Migration> migrations{initialSchema, sessionsAndOneOffTasks};
    return migrations;
}

std::vector<int> applyMigrations(SqlConnection& conn, const std::vector<Migration>& migrations,
                                 const Clock& now) {
    // Runs on each call and outside the migrations' transactions, since the table must exist
    // before the recorded versions can be read.
    conn.execute("CREATE TABLE IF NOT EXISTS schema_migrations ("
                 "version INTEGER PRIMARY KEY NOT NULL, "
                 "name TEXT NOT NULL, "
                 "applied_at INTEGER NOT NULL)");
    std::set<int> applied;
    for (const auto& row : conn.select("SELECT version FROM schema_migrations")) {
        if (const auto it = row.find("version"); it != row.end()) {
            if (const auto version = versionOf(it->second)) {
                applied.insert(*version);
            }
        }
    }

    // Pointers are sorted so that the caller's list keeps its order and no SQL text is copied.
    // They point into migrations, which outlives them.
    std::vector<const Migration*> ordered;
    for (const auto& m : migrations) {
        ordered.push_back(&m);
    }
    // Stable, so that of two migrations with the same version the one listed first is the one that
    // runs.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Migration* a, const Migration* b) {
        return a->version < b->version;
    });

    std::vector<int> result;
    for (const Migration* m : ordered) {
        if (applied.contains(m->version)) {
            continue;
        }
        applyOne(conn, *m, now);
        // Makes a repeated version count as done within this call too. With 1 on record and 3, 1,
        // 3 given, the sorted order is 1, 3, 3: the 1 is skipped, the first 3 runs, the second is
        // skipped, and the result holds a single 3.
        applied.insert(m->version);
        result.push_back(m->version);
    }
    return result;
}

} // namespace qm
