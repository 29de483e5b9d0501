#pragma once
// Opening the database file behind a window's repositories.

#include "storage/repositories.h"

#include <memory>
#include <string>

namespace qm {

// Creates the file's folder when missing, checks the file (checkDatabaseFile), opens it
// (creating an empty database when there is none), migrates it when asked and returns
// repositories over it. A file that cannot be used, is not ours or is newer fails with
// StorageError naming the path, and is left as it was. The capture window asks without
// migrations and is refused the same files.
std::shared_ptr<Repositories> openRepositories(const std::string& dbPath, bool runMigrations,
                                               RepositoryOptions options = {});

} // namespace qm
