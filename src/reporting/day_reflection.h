#pragma once
// The one line about a past day. Today's line goes through the store, which
// also keeps its plan in memory; an earlier day has no copy in memory.

#include "storage/repositories.h"

#include <string>

namespace qm {

// Stores the trimmed text as the plan's reflection and logs day_reflected,
// both or neither. Returns the text stored.
std::string reflectOnPastDay(const Repositories& repos, const std::string& planId,
                             const std::string& text);

} // namespace qm
