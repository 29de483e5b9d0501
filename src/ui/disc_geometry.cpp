#include "ui/disc_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace qm {

DiscWedge discWedge(double remaining, double scale) {
    const double r = std::isnan(remaining) ? 0.0 : std::clamp(remaining, 0.0, 1.0);
    if (r <= 0) {
        return {};
    }
    // A closing arc from the top back to the top draws nothing, so near-full is a circle.
    if (r >= 0.9999) {
        return {DiscFill::full, {}};
    }
    const double angle = 2 * std::numbers::pi * r;
    const double x = (100 + discWedgeRadius * std::sin(angle)) * scale;
    const double y = (100 - discWedgeRadius * std::cos(angle)) * scale;
    const double centre = 100 * scale;
    const double top = (100 - discWedgeRadius) * scale;
    const double radius = discWedgeRadius * scale;
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "M%g %g L%g %g A%g %g 0 %d 1 %.3f %.3f Z", centre, centre,
                  centre, top, radius, radius, r > 0.5 ? 1 : 0, x, y);
    return {DiscFill::wedge, buffer};
}

double discWedgeRemainingOnPixels(double remaining, double scale) {
    const double rim = 2 * std::numbers::pi * discWedgeRadius * scale;
    if (discWedge(remaining).fill != DiscFill::wedge || !(rim >= 2)) {
        return remaining;
    }
    // The first and last steps stay wedges, so the ends move a pixel at a time too.
    const double steps = std::ceil(rim);
    return std::clamp(std::round(remaining * steps), 1.0, steps - 1) / steps;
}

} // namespace qm
