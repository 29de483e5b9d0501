#pragma once
// A canonical text of everything the user's data tables hold, for comparing two
// files that went through the same actions. Record ids are random, so each id
// is replaced by its table and position in insertion order wherever it appears,
// in its own column, in references and inside JSON texts.

#include "storage/sql_connection.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm::crash {

// The tables the actions write, in a fixed order.
const std::vector<std::string>& dataTables();

// Record id -> "<table>#<position>", positions counted in insertion order.
std::unordered_map<std::string, std::string> canonicalNames(SqlConnection& conn);
std::string canonicalDump(SqlConnection& conn);
// FNV-1a 64 of the dump, as 16 hex digits.
std::string digestOf(const std::string& dump);
std::string fileDigest(SqlConnection& conn);

std::map<std::string, std::int64_t> rowCounts(SqlConnection& conn);

} // namespace qm::crash
