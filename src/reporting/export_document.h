#pragma once
// Everything the user has, as one JSON text meant as a backup: every live
// record and every stored setting, two spaces per level, members in a fixed order.

#include "model/records.h"
#include "storage/repositories.h"

#include <string>

namespace qm {

// The document's text. It is written record by record and the event log is
// read in pages, so the records in memory at any moment are few next to the text.
// Repository errors reach the caller.
std::string buildExport(const Repositories& repos, Instant now);

} // namespace qm
