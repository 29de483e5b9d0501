#pragma once
// The native connection: one SQLite handle on a file (or ":memory:").

#include "storage/sql_connection.h"

#include <memory>
#include <string>

struct sqlite3;

namespace qm {

class SqliteConnection : public SqlConnection {
public:
    // Opens or creates the file and reads its schema at once, so a file SQLite cannot
    // use fails here and is left as it was. Errors about the file itself (space,
    // permission, not a database) name the path and the cause.
    static std::unique_ptr<SqliteConnection> open(const std::string& path);

    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    ExecResult execute(const std::string& sql, const SqlParams& params = {}) override;
    std::vector<SqlRow> select(const std::string& sql, const SqlParams& params = {}) override;
    // Shrinks the page cache to a small size, never grows it; the size it had comes back
    // when the bound ends.
    PageCacheBound boundPageCache() override;

    // For the engine calls that work on the whole database, such as its image.
    sqlite3* handle() const { return db_; }

private:
    struct Key {
        explicit Key() = default;
    };

public:
    // Only open() can name the key, so it is the only way in.
    SqliteConnection(Key, sqlite3* db, std::string path);

private:
    sqlite3* db_;
    std::string path_; // named in the errors a person can act on
};

} // namespace qm
