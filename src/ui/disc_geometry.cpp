#include "ui/disc_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace qm {
namespace {

// From the centre up to the rim at quarter `from`, then along the rim a whole
// quarter at a time up to quarter `to`; left open. The quarters a wedge has
// left and the quarters drawn on their own so trace the same curve.
std::string quartersFrom(int from, int to, double scale) {
    const double centre = 100 * scale;
    const double radius = discWedgeRadius * scale;
    const double rimAt[5][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "M%g %g L%g %g", centre, centre,
                  centre + radius * rimAt[from][0], centre + radius * rimAt[from][1]);
    std::string path = buffer;
    for (int i = from + 1; i <= to; ++i) {
        std::snprintf(buffer, sizeof buffer, " A%g %g 0 0 1 %g %g", radius, radius,
                      centre + radius * rimAt[i][0], centre + radius * rimAt[i][1]);
        path += buffer;
    }
    return path;
}

} // namespace

DiscFill discFill(double remaining) {
    const double r = std::isnan(remaining) ? 0.0 : std::clamp(remaining, 0.0, 1.0);
    // A closing arc from the top back to the top draws nothing, so near-full is a circle.
    return r <= 0 ? DiscFill::none : r >= 0.9999 ? DiscFill::full : DiscFill::wedge;
}

DiscWedge discWedge(double remaining, double scale, int fromQuarter) {
    const DiscFill fill = discFill(remaining);
    if (fill != DiscFill::wedge) {
        return {fill, {}};
    }
    const double quarter = std::numbers::pi / 2;
    const double angle = 2 * std::numbers::pi * std::clamp(remaining, 0.0, 1.0);
    int whole = 0;
    while (whole < 4 && (whole + 1) * quarter <= angle) {
        ++whole;
    }
    std::string path = quartersFrom(std::clamp(fromQuarter, 0, whole), whole, scale);
    if (angle > whole * quarter) {
        const double centre = 100 * scale;
        const double radius = discWedgeRadius * scale;
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, " A%g %g 0 0 1 %.3f %.3f", radius, radius,
                      centre + radius * std::sin(angle), centre - radius * std::cos(angle));
        path += buffer;
    }
    return {DiscFill::wedge, path + " Z"};
}

std::string discQuartersPath(int from, int to, double scale) {
    from = std::clamp(from, 0, 4);
    to = std::clamp(to, 0, 4);
    return to > from ? quartersFrom(from, to, scale) + " Z" : std::string();
}

double discWedgeRemainingOnPixels(double remaining, double scale) {
    const double rim = 2 * std::numbers::pi * discWedgeRadius * scale;
    // Each step repaints part of the disc; two pixels at the rim is still too small a
    // jump to see, for half the repaints of one.
    const double steps = std::ceil(rim / discWedgeStepPixels);
    if (discFill(remaining) != DiscFill::wedge || !(steps >= 2)) {
        return remaining;
    }
    // The first and last steps stay wedges, so the ends move a step at a time too.
    return std::clamp(std::round(remaining * steps), 1.0, steps - 1) / steps;
}

} // namespace qm
