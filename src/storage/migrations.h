#pragma once
// Schema versions and the runner that brings any database up to the newest one.

#include "model/time.h"
#include "storage/sql_connection.h"

#include <string>
#include <vector>

namespace qm {

struct Migration {
    int version = 0;
    std::string name;
    std::vector<std::string> statements;
};

// 1 initial_schema, 2 sessions_and_one_off_tasks.
const std::vector<Migration>& defaultMigrations();

// Applies every migration not yet recorded, in ascending version order, each inside one
// transaction, and returns the versions applied. A failing statement rolls its migration
// back and its error is rethrown unchanged; migrations applied before it stay.
std::vector<int> applyMigrations(SqlConnection& conn,
                                 const std::vector<Migration>& migrations = defaultMigrations(),
                                 const Clock& now = systemNow);

} // namespace qm
