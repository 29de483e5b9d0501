#pragma once
// Rules of the parking lot that are not plain store writes.

#include "model/records.h"

#include <cstdint>

namespace qm {

// Whether the screen between blocks offers to sort parked thoughts.
bool offersParkingReview(const Json& featureFlags, std::int64_t openCount);

} // namespace qm
