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
    const double centre = 100 * scale;
    const double radius = discWedgeRadius * scale;
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "M%g %g L%g %g", centre, centre, centre, centre - radius);
    std::string path = buffer;
    // The rim goes a whole quarter at a time, so the quarters the edge has left draw the
    // same curve when drawn on their own.
    const double quarter = std::numbers::pi / 2;
    const double angle = 2 * std::numbers::pi * r;
    const double rimAt[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    int whole = 0;
    for (; whole < 4 && (whole + 1) * quarter <= angle; ++whole) {
        std::snprintf(buffer, sizeof buffer, " A%g %g 0 0 1 %g %g", radius, radius,
                      centre + radius * rimAt[whole][0], centre + radius * rimAt[whole][1]);
        path += buffer;
    }
    if (angle > whole * quarter) {
        std::snprintf(buffer, sizeof buffer, " A%g %g 0 0 1 %.3f %.3f", radius, radius,
                      centre + radius * std::sin(angle), centre - radius * std::cos(angle));
        path += buffer;
    }
    return {DiscFill::wedge, path + " Z"};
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
