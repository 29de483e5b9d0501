/*
 * Offers the review only with something open and the feature flag on.
 */
#include "planning/parking.h"

#include "model/settings.h"

namespace qm {

bool offersParkingReview(const Json& featureFlags, std::int64_t openCount) {
    return openCount > 0 && isFeatureEnabled("parkingReviewAtTransitions", featureFlags);
}

} // namespace qm
