#pragma once
// What must hold in the database file after any number of whole actions, read
// with plain SQL so that a damaged row is reported rather than rebuilt. Each
// violation starts with the invariant's name, then what broke it.

#include "model/records.h"
#include "storage/sql_connection.h"

#include <string>
#include <vector>

namespace qm::crash {

// Rows created after `setupDone` came from store actions and carry their events.
std::vector<std::string> fileInvariantViolations(SqlConnection& conn, Instant setupDone);

// The name a violation starts with.
std::string invariantName(const std::string& violation);

} // namespace qm::crash
