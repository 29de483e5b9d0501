#include "storage/sqlite_connection.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace qm {

namespace {

constexpr int busyTimeoutMs = 5000;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

bool isInMemory(const std::string& path) {
    return path.empty() || path == ":memory:";
}

// The engine's message, with the file and the cause in words for the failures a
// person can do something about (space, permissions, a damaged or foreign file).
std::string describeFailure(sqlite3* db, const std::string& path) {
    const std::string engine = sqlite3_errmsg(db);
    if (isInMemory(path)) {
        return engine;
    }
    const int systemErrno = sqlite3_system_errno(db);
    const std::string cause =
        systemErrno != 0 ? std::string(": ") + std::strerror(systemErrno) : std::string();
    switch (sqlite3_errcode(db) & 0xFF) {
    case SQLITE_FULL:
        return "The disk holding " + path + " is full (" + engine + ")";
    case SQLITE_READONLY:
        return path + " cannot be written (" + engine + cause + ")";
    case SQLITE_CANTOPEN:
        return "Cannot open " + path + " (" + engine + cause + ")";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "No permission to use " + path + " (" + engine + cause + ")";
    case SQLITE_NOTADB:
        return path + " is not a database (" + engine + ")";
    case SQLITE_CORRUPT:
        return path + " is damaged (" + engine + ")";
    case SQLITE_IOERR:
        return "Cannot read or write " + path + " (" + engine + cause + ")";
    default:
        return engine;
    }
}

[[noreturn]] void fail(sqlite3* db, const std::string& path) {
    throw StorageError(describeFailure(db, path));
}

bool onlySpaceOrComments(sqlite3* db, const char* tail) {
    // Preparing the rest tells whether anything but whitespace and comments follows.
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, tail, -1, &raw, nullptr);
    Statement rest(raw, &sqlite3_finalize);
    return rc == SQLITE_OK && !rest;
}

Statement prepare(sqlite3* db, const std::string& path, const std::string& sql,
                  const SqlParams& params) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc =
        sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size() + 1), &raw, &tail);
    Statement stmt(raw, &sqlite3_finalize);
    if (rc != SQLITE_OK) {
        fail(db, path);
    }
    if (!stmt) {
        throw StorageError("empty statement");
    }
    if (tail && *tail && !onlySpaceOrComments(db, tail)) {
        throw StorageError("only one statement may be run at a time");
    }
    const int expected = sqlite3_bind_parameter_count(stmt.get());
    if (expected != static_cast<int>(params.size())) {
        throw StorageError("statement expects " + std::to_string(expected) + " values, got " +
                           std::to_string(params.size()));
    }
    for (int i = 0; i < expected; ++i) {
        const SqlValue& value = params[static_cast<std::size_t>(i)];
        const int index = i + 1;
        int bound = SQLITE_OK;
        if (const auto* n = std::get_if<std::int64_t>(&value)) {
            bound = sqlite3_bind_int64(stmt.get(), index, *n);
        } else if (const auto* d = std::get_if<double>(&value)) {
            bound = sqlite3_bind_double(stmt.get(), index, *d);
        } else if (const auto* s = std::get_if<std::string>(&value)) {
            bound = sqlite3_bind_text64(stmt.get(), index, s->data(), s->size(), SQLITE_TRANSIENT,
                                        SQLITE_UTF8);
        } else {
            bound = sqlite3_bind_null(stmt.get(), index);
        }
        if (bound != SQLITE_OK) {
            fail(db, path);
        }
    }
    return stmt;
}

SqlValue columnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, i);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, i));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, i));
        return bytes ? std::string(bytes, size) : std::string();
    }
    default:
        return nullptr;
    }
}

} // namespace

SqliteConnection::SqliteConnection(Key, sqlite3* db, std::string path)
    : db_(db), path_(std::move(path)) {}

SqliteConnection::~SqliteConnection() {
    sqlite3_close_v2(db_);
}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const std::string& path) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned from here on, so every failure below closes the handle.
    auto conn = std::make_unique<SqliteConnection>(Key{}, raw, path);
    if (rc != SQLITE_OK) {
        if (!raw) {
            throw StorageError("Cannot open " + path + " (" + sqlite3_errstr(rc) + ")");
        }
        fail(raw, path);
    }
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    // SQLite reads a file lazily; reading the schema now turns "not a database" into an
    // error at open, before anything could write to the file.
    conn->select("SELECT count(*) AS n FROM sqlite_master");
    if (sqlite3_db_readonly(raw, "main") == 1) {
        throw StorageError(path + " can only be read; Quillmoth needs to write to it");
    }
    if (!isInMemory(path)) {
        // Lets the capture window read and write while the main window holds a transaction.
        conn->execute("PRAGMA journal_mode=WAL");
        // Every repository write is its own commit, made on the UI thread. With WAL a
        // commit need not wait for the disk: an application crash still loses nothing,
        // only a power cut may drop the last commits, and the file stays sound.
        conn->execute("PRAGMA synchronous=NORMAL");
        // Years of history outgrow SQLite's 2 MB page cache; looking back then re-reads the
        // same pages from the system for every day it sums up.
        conn->execute("PRAGMA cache_size=-16384");
    }
    return conn;
}

ExecResult SqliteConnection::execute(const std::string& sql, const SqlParams& params) {
    const Statement stmt = prepare(db_, path_, sql, params);
    const sqlite3_int64 before = sqlite3_total_changes64(db_);
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt.get());
    }
    if (rc != SQLITE_DONE) {
        fail(db_, path_);
    }
    // sqlite3_changes keeps the count of the last INSERT/UPDATE/DELETE across DDL and
    // transaction statements, so it counts only when this statement changed rows.
    const bool changedRows = sqlite3_total_changes64(db_) != before;
    return ExecResult{changedRows ? static_cast<std::int64_t>(sqlite3_changes64(db_)) : 0};
}

std::vector<SqlRow> SqliteConnection::select(const std::string& sql, const SqlParams& params) {
    const Statement stmt = prepare(db_, path_, sql, params);
    const int columns = sqlite3_column_count(stmt.get());
    std::vector<SqlRow> rows;
    int rc = sqlite3_step(stmt.get());
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt.get())) {
        SqlRow row;
        for (int i = 0; i < columns; ++i) {
            row.insert_or_assign(sqlite3_column_name(stmt.get(), i), columnValue(stmt.get(), i));
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        fail(db_, path_);
    }
    return rows;
}

namespace {

// Large enough for the few levels of a tree that a read holds at once.
constexpr int boundedCacheKiB = 256;

int pragmaValue(sqlite3* db, const char* pragma) {
    sqlite3_stmt* raw = nullptr;
    int value = 0;
    if (sqlite3_prepare_v2(db, pragma, -1, &raw, nullptr) == SQLITE_OK &&
        sqlite3_step(raw) == SQLITE_ROW) {
        value = sqlite3_column_int(raw, 0);
    }
    sqlite3_finalize(raw);
    return value;
}

// The pragma counts pages when positive and KiB when negative.
std::int64_t cacheKiB(sqlite3* db, int cacheSize) {
    return cacheSize < 0 ? -std::int64_t{cacheSize}
                         : std::int64_t{cacheSize} * pragmaValue(db, "PRAGMA page_size") / 1024;
}

void setPageCacheSize(sqlite3* db, int size) {
    const std::string pragma = "PRAGMA cache_size=" + std::to_string(size);
    sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr);
}

} // namespace

PageCacheBound SqliteConnection::boundPageCache() {
    // Shrinking drops the pages beyond the new size at once, and later reads recycle the
    // few that are left. Only the cache's size changes, so a failure to set it just leaves
    // the reads fuller.
    const int kept = pragmaValue(db_, "PRAGMA cache_size");
    if (cacheKiB(db_, kept) <= boundedCacheKiB) {
        return {};
    }
    setPageCacheSize(db_, -boundedCacheKiB);
    return PageCacheBound([db = db_, kept] { setPageCacheSize(db, kept); });
}

} // namespace qm
