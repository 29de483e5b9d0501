// The timer disc's coloured wedge.

#include "ui/disc_geometry.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace qm;

TEST(DiscWedge, CoversWhatIsLeftClockwiseFromTwelve) {
    struct Case {
        double remaining;
        DiscFill fill;
        const char* path;
    };
    const Case cases[] = {
        {0.5, DiscFill::wedge, "M100 100 L100 8 A92 92 0 0 1 192 100 A92 92 0 0 1 100 192 Z"},
        {0.25, DiscFill::wedge, "M100 100 L100 8 A92 92 0 0 1 192 100 Z"},
        {0.75, DiscFill::wedge,
         "M100 100 L100 8 A92 92 0 0 1 192 100 A92 92 0 0 1 100 192 A92 92 0 0 1 8 100 Z"},
        {0.125, DiscFill::wedge, "M100 100 L100 8 A92 92 0 0 1 165.054 34.946 Z"},
        // The rim goes a quarter at a time, the last quarter only as far as the edge.
        {0.5001, DiscFill::wedge,
         "M100 100 L100 8 A92 92 0 0 1 192 100 A92 92 0 0 1 100 192 A92 92 0 0 1 99.942 192.000 Z"},
        {0.99989, DiscFill::wedge,
         "M100 100 L100 8 A92 92 0 0 1 192 100 A92 92 0 0 1 100 192 A92 92 0 0 1 8 100 "
         "A92 92 0 0 1 99.936 8.000 Z"},
        {1, DiscFill::full, ""},
        {0.9999, DiscFill::full, ""},
        {7, DiscFill::full, ""},
        {0, DiscFill::none, ""},
        {-0.2, DiscFill::none, ""},
        {std::nan(""), DiscFill::none, ""},
    };
    for (const auto& c : cases) {
        const DiscWedge wedge = discWedge(c.remaining);
        EXPECT_EQ(wedge.fill, c.fill) << c.remaining;
        EXPECT_EQ(wedge.path, c.path) << c.remaining;
    }
}

TEST(DiscWedge, ScalesOntoTheDiscsPixels) {
    EXPECT_EQ(discWedge(0.25, 1.5).path, "M150 150 L150 12 A138 138 0 0 1 288 150 Z");
    EXPECT_EQ(discWedge(1, 1.5).fill, DiscFill::full);
}

// A second of a long block moves the rim by well under a pixel; only the ticks
// that move it a whole step may change the path, or the disc repaints for nothing.
TEST(DiscWedge, MovesInStepsOfTwoPixelsAtTheRim) {
    for (const double scale : {1.0, 1.4, 0.6}) {
        const double steps = std::ceil(2 * std::numbers::pi * discWedgeRadius * scale / 2);
        for (const int blockSeconds : {300, 1500, 5400}) {
            std::string shown;
            int changes = 0;
            for (int second = 0; second <= blockSeconds; ++second) {
                const double remaining = 1 - static_cast<double>(second) / blockSeconds;
                const double snapped = discWedgeRemainingOnPixels(remaining, scale);
                EXPECT_LE(std::abs(snapped - remaining), 1 / steps + 1e-12)
                    << scale << " " << remaining;
                const std::string path = discWedge(snapped, scale).path;
                changes += path != shown ? 1 : 0;
                shown = path;
            }
            // Never more than one change per step, and a short block still
            // changes every second it moves a step or more.
            EXPECT_LE(changes, steps + 2) << scale << " " << blockSeconds;
            EXPECT_GE(changes, std::min<double>(blockSeconds, steps) - 2)
                << scale << " " << blockSeconds;
        }
    }
}

TEST(DiscWedge, PixelStepsNeverTurnAWedgeEmptyOrFull) {
    for (const double remaining :
         {0.0, 1e-6, 0.0005, 0.9995, 0.99989, 0.9999, 1.0, 7.0, -0.2, std::nan("")}) {
        for (const double scale : {1.0, 1.4}) {
            const double snapped = discWedgeRemainingOnPixels(remaining, scale);
            EXPECT_EQ(discWedge(snapped, scale).fill, discWedge(remaining, scale).fill)
                << remaining << " " << scale;
        }
    }
}

// Quarters drawn on their own trace exactly the rim of a wedge that ends on
// their last edge, so the two can be laid side by side without a seam.
TEST(DiscWedge, QuartersOnTheirOwnAreTheWedgeThatEndsWhereTheyDo) {
    for (const double scale : {1.0, 0.6, 1.285}) {
        EXPECT_EQ(discQuartersPath(0, 1, scale), discWedge(0.25, scale).path);
        EXPECT_EQ(discQuartersPath(0, 2, scale), discWedge(0.5, scale).path);
        EXPECT_EQ(discQuartersPath(0, 3, scale), discWedge(0.75, scale).path);
    }
    EXPECT_EQ(discQuartersPath(1, 3),
              "M100 100 L192 100 A92 92 0 0 1 100 192 A92 92 0 0 1 8 100 Z");
    EXPECT_EQ(discQuartersPath(2, 2), "");
    EXPECT_EQ(discQuartersPath(3, 1), "");
}

// A wedge from a later quarter keeps its own edge and rim and leaves out only the
// quarters before; a start past the edge's quarter starts at that quarter.
TEST(DiscWedge, FromALaterQuarterLeavesOutOnlyTheQuartersBefore) {
    EXPECT_EQ(discWedge(0.8, 1, 2).path,
              "M100 100 L100 192 A92 92 0 0 1 8 100 A92 92 0 0 1 12.503 71.570 Z");
    EXPECT_EQ(discWedge(0.8, 1, 0).path, discWedge(0.8).path);
    EXPECT_EQ(discWedge(0.6, 1.5, 3).path, discWedge(0.6, 1.5, 2).path);
    EXPECT_EQ(discWedge(1, 1, 2).fill, DiscFill::full);
    EXPECT_EQ(discWedge(0, 1, 2).fill, DiscFill::none);
}
