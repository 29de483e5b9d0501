#pragma once
// Opening the database file behind a window's repositories.

#include "storage/repositories.h"

#include <memory>
#include <string>

namespace qm {

// Creates the file's folder when missing, opens the file (creating an empty database
// when there is none), migrates it when asked and returns repositories over it. A file
// that cannot be opened fails with StorageError and is left as it was.
std::shared_ptr<Repositories> openRepositories(const std::string& dbPath, bool runMigrations,
                                               RepositoryOptions options = {});

} // namespace qm
