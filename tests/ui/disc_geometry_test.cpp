// The timer disc's coloured wedge.

#include "ui/disc_geometry.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace qm;

TEST(DiscWedge, CoversWhatIsLeftClockwiseFromTwelve) {
    struct Case {
        double remaining;
        DiscFill fill;
        const char* path;
    };
    const Case cases[] = {
        {0.5, DiscFill::wedge, "M100 100 L100 8 A92 92 0 0 1 100.000 192.000 Z"},
        {0.25, DiscFill::wedge, "M100 100 L100 8 A92 92 0 0 1 192.000 100.000 Z"},
        {0.75, DiscFill::wedge, "M100 100 L100 8 A92 92 0 1 1 8.000 100.000 Z"},
        {0.125, DiscFill::wedge, "M100 100 L100 8 A92 92 0 0 1 165.054 34.946 Z"},
        // Just past half the arc is the long way round.
        {0.5001, DiscFill::wedge, "M100 100 L100 8 A92 92 0 1 1 99.942 192.000 Z"},
        {0.99989, DiscFill::wedge, "M100 100 L100 8 A92 92 0 1 1 99.936 8.000 Z"},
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
    EXPECT_EQ(discWedge(0.25, 1.5).path, "M150 150 L150 12 A138 138 0 0 1 288.000 150.000 Z");
    EXPECT_EQ(discWedge(1, 1.5).fill, DiscFill::full);
}
