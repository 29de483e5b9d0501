/*
 * Turns a path into repositories over one connection, in an order that matters: folder, check,
 * open, migrations if asked, repositories.
 */
#include "storage/database_file.h"

#include "storage/database_check.h"
#include "storage/migrations.h"
#include "storage/sqlite_connection.h"

#include <filesystem>
#include <system_error>

namespace qm {

std::shared_ptr<Repositories> openRepositories(const std::string& dbPath, bool runMigrations,
                                               RepositoryOptions options) {
    const auto folder = std::filesystem::path(dbPath).parent_path();
    // A bare file name and ":memory:" have no parent, so no folder is made for them.
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            throw StorageError("Cannot create the data folder " + folder.string() + ": " +
                               ec.message());
        }
    }
    // Nothing may write (not even the journal mode) before the file is known to be ours.
    if (dbPath != ":memory:") {
        // Called for its exceptions; the result is not needed. The folder must exist by now, since
        // its permissions are tested.
        checkDatabaseFile(dbPath);
    }
    std::shared_ptr<SqlConnection> conn = SqliteConnection::open(dbPath);
    if (runMigrations) {
        // Must precede the return, which moves conn and options away.
        applyMigrations(*conn, defaultMigrations(), options.now);
    }
    return makeRepositories(std::move(conn), std::move(options));
}

} // namespace qm
