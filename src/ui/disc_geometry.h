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

// `scale` maps the 200-unit box onto pixels (size / 200).
DiscWedge discWedge(double remaining, double scale = 1);

// While a block runs the wedge is drawn in pieces, so a step of its edge repaints a small
// box instead of the disc: twelve sectors, one per hour mark, clockwise from twelve. Each
// piece is a ring's part, from just inside the disc's centre circle (which hides whatever
// lies within it) out to the rim.
inline constexpr int discSectors = 12;
inline constexpr double discCentreRadius = 58;

// A piece of the wedge drawn by an item of its own: its box in the disc's pixels (whole
// pixels, reaching past the outline's soft edges) and its outline as SVG path data in the
// box's own coordinates.
struct DiscPiece {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::string path;
    bool operator==(const DiscPiece&) const = default;
};

// Sector `index` (0 to discSectors - 2: the edge never leaves the last one). It reaches a
// little into the next sector, so the seam between two lies under solid colour: each is
// drawn over the next one and over the live piece.
DiscPiece discSector(int index, double scale = 1);

// How a wedge of `remaining` is drawn: sectors `settledFrom` up to (not including) `live` on
// their own, and `live` the rest, from the start of sector `live` to the edge. The edge is
// always a few pixels into it, so the sector before covers its seam. Next to twelve, where
// the edge and twelve o'clock share pixels, the live piece holds the first sector as well.
// `whole` when there is no wedge or the disc is too small for pieces.
struct DiscSplit {
    bool whole = true;
    int settledFrom = 0;
    int live = 0;
    DiscPiece piece;
    bool operator==(const DiscSplit&) const = default;
};
DiscSplit discSplit(double remaining, double scale = 1);

// How far the wedge's rim moves in one step, in pixels.
inline constexpr double discWedgeStepPixels = 2;

// `remaining` moved to the nearest step that shifts the wedge's rim by
// discWedgeStepPixels, so a tick that would move it less leaves the path (and
// the window) alone. A wedge stays a wedge; empty and full stay as they are.
double discWedgeRemainingOnPixels(double remaining, double scale = 1);

} // namespace qm
