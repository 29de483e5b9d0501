#pragma once
// The coloured part of the timer disc: what is left of the block, drawn as a
// wedge from 12 o'clock that shrinks anticlockwise as time passes. The disc's
// coordinate box is 200 x 200 centred on (100, 100).

#include <string>

namespace qm {

enum class DiscFill { none, full, wedge };

struct DiscWedge {
    DiscFill fill = DiscFill::none;
    std::string path; // SVG path data, only for a wedge
    bool operator==(const DiscWedge&) const = default;
};

inline constexpr double discWedgeRadius = 92;

// `remaining` is clamped to 0..1; nothing at 0, a full circle from 0.9999.
DiscFill discFill(double remaining);

// `scale` maps the 200-unit box onto pixels (size / 200). From `fromQuarter` on (0 to 3,
// clockwise from twelve o'clock) the path is the wedge's own: it leaves out the quarters
// before it, for a wedge seen only where those do not show.
DiscWedge discWedge(double remaining, double scale = 1, int fromQuarter = 0);

// The whole quarters `from` up to (not including) `to`, clockwise from twelve
// o'clock, as one closed SVG path; empty when there are none. They trace the
// same rim as a wedge covering them.
std::string discQuartersPath(int from, int to, double scale = 1);

// How far the wedge's rim moves in one step, in pixels.
inline constexpr double discWedgeStepPixels = 2;

// `remaining` moved to the nearest step that shifts the wedge's rim by
// discWedgeStepPixels, so a tick that would move it less leaves the path (and
// the window) alone. A wedge stays a wedge; empty and full stay as they are.
double discWedgeRemainingOnPixels(double remaining, double scale = 1);

} // namespace qm
