/*
 * Decides whether a path may be used as the database without changing what is there. The state of
 * the path comes first: missing, a folder, not permitted or empty. A file with content is then
 * opened read-only and judged by the names in its schema and by the versions recorded in
 * schema_migrations. A result with fresh set means there is no content to respect, and every
 * refusal made here leaves as a StorageError whose text joins the path with the reason found.
 */
#include "storage/database_check.h"

#include "storage/migrations.h"
#include "storage/sqlite_connection.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {
namespace {

namespace fs = std::filesystem;

// The tables the migrations create; sqlite_* belong to the engine.
const std::set<std::string>& ourTables() {
    // A table, view or trigger added by a migration must be listed here too; otherwise classify
    // takes it for foreign and refuses the file once that migration has run.
    static const std::set<std::string> tables = {
        "schema_migrations", "projects",      "tasks",  "habits",   "day_plans", "blocks",
        "habit_logs",        "parking_items", "events", "settings",
    };
    return tables;
}

// A bare file name has an empty parent, which cannot be tested as a folder: "plan.db" gives ".",
// while "data/plan.db" gives "data".
std::string folderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// Why the effective user may not `mode` the path, or empty when it may.
std::string accessProblem(const std::string& path, int mode) {
    if (::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0) {
        return {};
    }
    // errno is read straight after the failed call, since another library call in between could
    // overwrite it.
    switch (errno) {
    case EROFS:
        return "is on a read-only file system";
    case EACCES:
    case EPERM:
        return mode & W_OK ? "is read-only for this user" : "cannot be read by this user";
    default:
        return std::strerror(errno);
    }
}

void checkPermissions(const std::string& path, bool exists) {
    const std::string folder = folderOf(path);
    // A file that does not exist yet has no permissions of its own, so for it the folder alone
    // decides.
    if (exists) {
        if (const auto problem = accessProblem(path, R_OK); !problem.empty()) {
            throw StorageError("The database file " + path + " " + problem);
        }
        if (const auto problem = accessProblem(path, W_OK); !problem.empty()) {
            throw StorageError("The database file " + path + " " + problem +
                               "; Quillmoth needs to write to it");
        }
    }
    // The engine keeps its journal files (-wal, -shm) beside the database.
    if (const auto problem = accessProblem(folder, W_OK | X_OK); !problem.empty()) {
        throw StorageError("The data folder " + folder + " " + problem + "; Quillmoth needs to " +
                           (exists ? "write beside " : "create ") + path);
    }
}

// Only characters with a meaning in a URI are escaped; the rest pass as they are.
std::string uriPath(const std::string& path) {
    const std::string absolute = fs::absolute(path).string();
    std::string out;
    // The bytes must be unsigned: as negative chars, those of UTF-8 text would pass the test below
    // 0x20 and then index hex out of range.
    for (const unsigned char c : absolute) {
        // An unescaped ? or # would end the path early, and a % already in a name would be
        // decoded. '#' is 0x23, so its halves 2 and 3 give "%23".
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            static const char hex[] = "0123456789ABCDEF";
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// sqlite3_open_v2 can leave a handle to close even when it fails, and closing null does nothing,
// so the destructor covers both cases. Don't copy it: two copies would close the same connection.
struct ReadOnlyHandle {
    sqlite3* db = nullptr;
    ~ReadOnlyHandle() { sqlite3_close_v2(db); }
};

// Call this right after the failing call, because the engine reports its latest error. The mask
// reduces an extended code to its primary one: 267 & 0xFF is 11, which is SQLITE_CORRUPT.
std::string describe(sqlite3* db, const std::string& path) {
    const int code = sqlite3_errcode(db) & 0xFF;
    const std::string engine = sqlite3_errmsg(db);
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) {
        return path + " is not a Quillmoth database (" + engine + ")";
    }
    return "Cannot read " + path + " (" + engine + ")";
}

// Collects the first column of each row as text; the SQL is run without parameters.
std::vector<std::string> selectTexts(sqlite3* db, const std::string& path, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    // Opening does not yet read the content, so a file that is no database first fails here, when
    // the engine needs the schema.
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        throw StorageError(describe(db, path));
    }
    // Owned from here on, so the statement is finalized on the throw below as well.
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw, &sqlite3_finalize);
    std::vector<std::string> out;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        // The engine's buffer lasts until the next step, hence the copy. NULL becomes empty text,
        // which versionNumber rejects.
        out.emplace_back(text ? text : "");
    }
    // The loop also ends on an error; without this test a partly read list would pass as complete.
    if (rc != SQLITE_DONE) {
        throw StorageError(describe(db, path));
    }
    return out;
}

// With most at 5, seven names give the first five and ", ...", while exactly five are listed
// without the dots.
std::string joinFirst(const std::vector<std::string>& names, std::size_t most) {
    std::string out;
    for (std::size_t i = 0; i < names.size() && i < most; ++i) {
        out += (i ? ", " : "") + names[i];
    }
    return names.size() > most ? out + ", ..." : out;
}

// A whole number, as the runner wrote it; anything else is not one of ours.
std::optional<int> versionNumber(const std::string& text) {
    // Nine digits at most keep the value at 999999999 or below, which fits an int, so stoi cannot
    // overflow. "12" gives 12; "", "-1" and "1.5" give none.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(text);
}

// Refusals come in a fixed order: a newer version, then foreign names or missing bookkeeping, then
// unknown versions. A file with several of these is reported by the first.
DatabaseCheck classify(sqlite3* db, const std::string& path) {
    // Views and triggers count too: a file holding anything of another program is not ours.
    const auto names =
        selectTexts(db, path,
                    "SELECT name FROM sqlite_master WHERE type IN ('table','view','trigger') "
                    "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    // The escaped underscore in the pattern is literal; as a wildcard it would also hide a table
    // named sqlitex and let its file pass as fresh.
    if (names.empty()) {
        return DatabaseCheck{true, {}};
    }
    const bool hasBookkeeping =
        std::find(names.begin(), names.end(), "schema_migrations") != names.end();
    DatabaseCheck check;
    std::vector<std::string> strange;
    if (hasBookkeeping) {
        // A newer schema may add tables, so its version is told before its tables.
        const std::vector<int> known = knownSchemaVersions();
        // known is ascending, so back() is the highest version, and it needs at least one
        // migration to exist. Zero here means that no newer version was found.
        int newest = 0;
        for (const auto& text : selectTexts(db, path,
                                            "SELECT CAST(version AS TEXT) FROM "
                                            "schema_migrations ORDER BY version")) {
            const auto version = versionNumber(text);
            // With 1, 2 and 3 known, "5" counts as newer, "2" is recorded in the result, and "0"
            // or "abc" is strange.
            if (version && *version > known.back()) {
                newest = std::max(newest, *version);
            } else if (version && std::find(known.begin(), known.end(), *version) != known.end()) {
                check.versions.push_back(*version);
            } else {
                // Kept for later instead of thrown, so that a newer version further on in the rows
                // is still reported first.
                strange.push_back(text);
            }
        }
        if (newest > 0) {
            throw StorageError(path + " was written by a newer Quillmoth (schema " +
                               std::to_string(newest) + "); this version knows up to " +
                               std::to_string(known.back()));
        }
    }
    std::vector<std::string> foreign;
    std::copy_if(names.begin(), names.end(), std::back_inserter(foreign),
                 [](const std::string& n) { return !ourTables().contains(n); });
    // Tables with our names but no schema_migrations are refused too. foreign is then empty, and
    // the message lists all names instead.
    if (!foreign.empty() || !hasBookkeeping) {
        throw StorageError(path + " is not a Quillmoth database (it holds tables such as " +
                           joinFirst(foreign.empty() ? names : foreign, 5) + ")");
    }
    if (!strange.empty()) {
        throw StorageError(path + " is not a Quillmoth database (it records schema versions " +
                           joinFirst(strange, 5) + ")");
    }
    return check;
}

} // namespace

// Sorted here because classify relies on the last entry being the highest, whatever order the
// migrations are listed in.
std::vector<int> knownSchemaVersions() {
    std::vector<int> versions;
    for (const Migration& m : defaultMigrations()) {
        versions.push_back(m.version);
    }
    std::sort(versions.begin(), versions.end());
    return versions;
}

DatabaseCheck checkDatabaseFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // ENOENT is the ordinary case of a new database; with any other error it is unknown
        // whether a file exists, so it is not treated as new.
        if (errno != ENOENT) {
            throw StorageError("Cannot reach the database file " + path + ": " +
                               std::strerror(errno));
        }
        checkPermissions(path, false);
        return DatabaseCheck{true, {}};
    }
    if (S_ISDIR(info.st_mode)) {
        throw StorageError(path + " is a folder, not a database file");
    }
    // Comes before the size test, so an empty file must be writable as well.
    checkPermissions(path, true);
    // SQLite treats a file of zero bytes as an empty database, so there is nothing to classify.
    if (info.st_size == 0) {
        return DatabaseCheck{true, {}};
    }
    // Without a journal beside it, immutable=1 reads the file as it is and creates no
    // -wal or -shm; with one (another window has it open, or a crash left it), the
    // journal holds part of the file and must be read through.
    std::error_code ec;
    // The error_code form does not throw; a failed test counts as no journal.
    const bool journalBeside = fs::exists(path + "-wal", ec);
    const std::string uri = "file:" + uriPath(path) + (journalBeside ? "?mode=ro" : "?immutable=1");
    ReadOnlyHandle handle;
    // SQLITE_OPEN_URI makes the engine read the name as a URI, which the mode and immutable
    // parameters depend on.
    if (sqlite3_open_v2(uri.c_str(), &handle.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        throw StorageError(handle.db ? describe(handle.db, path)
                                     : "Cannot read " + path + " (out of memory)");
    }
    return classify(handle.db, path);
}

} // namespace qm
