#include "ui/disc_geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace qm {
namespace {

constexpr double turn = 2 * std::numbers::pi;
constexpr double sectorAngle = turn / discSectors;
// The pieces' inner rim lies this far inside the centre circle, soft edge and all.
constexpr double underCentrePx = 2.5;
// An outline's soft edge reaches about this far either side of it.
constexpr double softEdgePx = 1.5;
// Closer to twelve than this, the edge and twelve o'clock would share pixels.
constexpr double nearTwelvePx = 8;

struct Ring {
    double centre;
    double inner;
    double outer;
};

Ring ringAt(double scale) {
    return {100 * scale, discCentreRadius * scale - underCentrePx, discWedgeRadius * scale};
}

// How far a sector reaches into the next one: past the next one's soft edge even on the
// inner rim, where a given angle spans the fewest pixels.
double seamOverlap(const Ring& ring) {
    return softEdgePx / ring.inner;
}

struct Point {
    double x;
    double y;
};

Point onRing(const Ring& ring, double radius, double angle) {
    return {ring.centre + radius * std::sin(angle), ring.centre - radius * std::cos(angle)};
}

// Path data with three decimals and a point whatever the C locale says: Qt sets it from the
// environment, and a decimal comma would split every coordinate in two.
struct PathWriter {
    std::string text;

    PathWriter& operator<<(const char* part) {
        text += part;
        return *this;
    }
    PathWriter& operator<<(double value) {
        char digits[32];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 3);
        text.append(digits, end.ptr);
        return *this;
    }
    PathWriter& operator<<(Point p) { return *this << p.x << " " << p.y; }
};

// Along the rim from `from` to `to` (clockwise, in radians from twelve), one arc up to each
// hour mark on the way and then one to `to`, with points moved by (-dx, -dy). The whole wedge
// and its pieces so trace the same curves wherever they cover the same stretch of rim.
void rimArcs(PathWriter& path, const Ring& ring, double from, double to, double dx, double dy) {
    const auto arcTo = [&](double angle) {
        const Point p = onRing(ring, ring.outer, angle);
        path << " A" << ring.outer << " " << ring.outer << " 0 0 1 " << Point{p.x - dx, p.y - dy};
    };
    for (int mark = static_cast<int>(std::floor(from / sectorAngle + 1e-9)) + 1;
         mark * sectorAngle < to - 1e-9; ++mark) {
        arcTo(mark * sectorAngle);
    }
    arcTo(to);
}

struct Span {
    double from;
    double to;
};

// The ring between angles `from` and `to` of each span (clockwise from twelve, each under
// half a turn), boxed tightly; each span is a closed outline of its own.
DiscPiece ringPiece(const Ring& ring, std::initializer_list<Span> spans) {
    std::vector<Point> reach;
    for (const Span& span : spans) {
        for (const double radius : {ring.outer, ring.inner}) {
            reach.push_back(onRing(ring, radius, span.from));
            reach.push_back(onRing(ring, radius, span.to));
        }
        for (int quarter = 1; quarter <= 4; ++quarter) {
            const double angle = quarter * turn / 4;
            if (angle > span.from && angle < span.to) {
                reach.push_back(onRing(ring, ring.outer, angle));
            }
        }
    }
    double left = reach.front().x, right = left, top = reach.front().y, bottom = top;
    for (const Point& p : reach) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    DiscPiece piece;
    piece.x = std::floor(left - softEdgePx);
    piece.y = std::floor(top - softEdgePx);
    piece.width = std::ceil(right + softEdgePx) - piece.x;
    piece.height = std::ceil(bottom + softEdgePx) - piece.y;
    const auto at = [&](double radius, double angle) {
        const Point p = onRing(ring, radius, angle);
        return Point{p.x - piece.x, p.y - piece.y};
    };
    PathWriter path;
    for (const Span& span : spans) {
        path << (path.text.empty() ? "M" : " M") << at(ring.outer, span.from);
        rimArcs(path, ring, span.from, span.to, piece.x, piece.y);
        path << " L" << at(ring.inner, span.to) << " A" << ring.inner << " " << ring.inner
             << " 0 0 0 " << at(ring.inner, span.from) << " Z";
    }
    piece.path = std::move(path.text);
    return piece;
}

} // namespace

DiscFill discFill(double remaining) {
    const double r = std::isnan(remaining) ? 0.0 : std::clamp(remaining, 0.0, 1.0);
    // A closing arc from the top back to the top draws nothing, so near-full is a circle.
    return r <= 0 ? DiscFill::none : r >= 0.9999 ? DiscFill::full : DiscFill::wedge;
}

DiscWedge discWedge(double remaining, double scale) {
    const DiscFill fill = discFill(remaining);
    if (fill != DiscFill::wedge) {
        return {fill, {}};
    }
    const Ring ring = ringAt(scale);
    PathWriter path;
    path << "M" << Point{ring.centre, ring.centre} << " L"
         << Point{ring.centre, ring.centre - ring.outer};
    rimArcs(path, ring, 0, turn * std::clamp(remaining, 0.0, 1.0), 0, 0);
    path << " Z";
    return {DiscFill::wedge, std::move(path.text)};
}

DiscPiece discSector(int index, double scale) {
    const Ring ring = ringAt(scale);
    const int i = std::clamp(index, 0, discSectors - 2);
    return ringPiece(ring, {{i * sectorAngle, (i + 1) * sectorAngle + seamOverlap(ring)}});
}

DiscSplit discSplit(double remaining, double scale) {
    const Ring ring = ringAt(scale);
    const double edge = turn * std::clamp(std::isnan(remaining) ? 0.0 : remaining, 0.0, 1.0);
    // A disc too small for a ring inside its centre circle is drawn whole.
    if (discFill(remaining) != DiscFill::wedge || ring.inner < 4 * softEdgePx) {
        return {};
    }
    // The edge stays clear of the sector before's overlap and its soft edge.
    const double clearance = 2 * seamOverlap(ring);
    const int live = std::clamp(static_cast<int>(std::floor((edge - clearance) / sectorAngle)), 0,
                                discSectors - 1);
    const double from = live * sectorAngle;
    if (edge > turn - nearTwelvePx / ring.outer) {
        // The edge and twelve o'clock share pixels: one outline holds both, so their soft
        // edges are worked out together, as the whole wedge does.
        return {false, 1, live,
                ringPiece(ring, {{0, sectorAngle + seamOverlap(ring)}, {from, edge}})};
    }
    return {false, 0, live, ringPiece(ring, {{from, edge}})};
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
