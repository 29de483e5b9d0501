// Every once-a-second timer waits for the same wall-clock boundary, so their
// changes share one repaint.

#include "ui/second_tick.h"

#include <gtest/gtest.h>

using namespace qm;

TEST(SecondTick, WaitsForTheNextWholeSecond) {
    struct Case {
        std::int64_t epochMs;
        int expected;
    };
    const Case cases[] = {
        {1'800'000'000'000, 1000}, // on the boundary: the next one, not now
        {1'800'000'000'001, 999},
        {1'800'000'000'500, 500},
        {1'800'000'000'980, 20},
        // A wake just before the boundary belongs to it; firing again a few
        // milliseconds later would repaint twice.
        {1'800'000'000'981, 1019},
        {1'800'000'000'999, 1001},
        {0, 1000},
        {-1, 1001}, // before 1970 the remainder is negative
        {-500, 500},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(msToNextSecond(c.epochMs), c.expected) << c.epochMs;
    }
}

TEST(SecondTick, StartingTwiceKeepsOneScheduleAndStopEndsIt) {
    SecondTick tick;
    EXPECT_FALSE(tick.isActive());
    tick.start();
    tick.start();
    EXPECT_TRUE(tick.isActive());
    tick.stop();
    EXPECT_FALSE(tick.isActive());
}
