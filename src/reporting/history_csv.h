#pragma once
// One line per planned day with the day's figures, for a spreadsheet.

#include "storage/repositories.h"

#include <string>

namespace qm {

// Quoted only when it holds a double quote, a comma or a line feed; inner
// quotes are doubled. A lone carriage return stays bare.
std::string csvField(const std::string& value);

// Header, then every live plan oldest first; LF after every line.
// Repository errors reach the caller.
std::string buildHistoryCsv(const Repositories& repos);

} // namespace qm
