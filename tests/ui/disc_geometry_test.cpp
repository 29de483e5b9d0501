// The timer disc's coloured wedge.

#include "ui/disc_geometry.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace qm;

namespace {

struct Point {
    double x;
    double y;
};

// The points an SVG outline of M, L, A and Z goes through, moved by (dx, dy).
std::vector<Point> outlinePoints(const std::string& path, double dx = 0, double dy = 0) {
    std::vector<Point> points;
    std::istringstream in(path);
    char command = 0;
    while (in >> command) {
        double skip = 0;
        if (command == 'A') {
            for (int i = 0; i < 5; ++i) {
                in >> skip;
            }
        }
        if (command == 'M' || command == 'L' || command == 'A') {
            Point p{};
            in >> p.x >> p.y;
            points.push_back({p.x + dx, p.y + dy});
        }
    }
    return points;
}

double angleOf(const Point& p, double scale) {
    const double a = std::atan2(p.x - 100 * scale, 100 * scale - p.y);
    return a < 0 ? a + 2 * std::numbers::pi : a;
}

double radiusOf(const Point& p, double scale) {
    return std::hypot(p.x - 100 * scale, p.y - 100 * scale);
}

constexpr double hourMark = 2 * std::numbers::pi / discSectors;

} // namespace

TEST(DiscWedge, CoversWhatIsLeftClockwiseFromTwelve) {
    EXPECT_EQ(discWedge(0.125).path, "M100.000 100.000 L100.000 8.000 A92.000 92.000 0 0 1 "
                                     "146.000 20.326 A92.000 92.000 0 0 1 165.054 34.946 Z");
    // From the centre to twelve, then along the rim an hour mark at a time up to the edge.
    for (const double remaining : {0.05, 0.25, 0.5, 0.5001, 0.75, 0.99989}) {
        const DiscWedge wedge = discWedge(remaining);
        EXPECT_EQ(wedge.fill, DiscFill::wedge);
        const auto points = outlinePoints(wedge.path);
        ASSERT_GE(points.size(), 3u) << wedge.path;
        EXPECT_EQ(radiusOf(points[0], 1), 0);
        const double edge = 2 * std::numbers::pi * remaining;
        EXPECT_EQ(points.size(), 2 + static_cast<std::size_t>(std::ceil(edge / hourMark - 1e-9)))
            << remaining;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const double angle =
                i + 1 < points.size() ? static_cast<double>(i - 1) * hourMark : edge;
            EXPECT_NEAR(points[i].x, 100 + discWedgeRadius * std::sin(angle), 2e-3) << i;
            EXPECT_NEAR(points[i].y, 100 - discWedgeRadius * std::cos(angle), 2e-3) << i;
        }
        EXPECT_EQ(wedge.path.back(), 'Z');
    }
    for (const double remaining : {1.0, 0.9999, 7.0}) {
        EXPECT_EQ(discWedge(remaining), (DiscWedge{DiscFill::full, ""})) << remaining;
    }
    for (const double remaining : {0.0, -0.2, std::nan("")}) {
        EXPECT_EQ(discWedge(remaining), (DiscWedge{DiscFill::none, ""})) << remaining;
    }
}

TEST(DiscWedge, ScalesOntoTheDiscsPixels) {
    EXPECT_EQ(discWedge(1.0 / 12, 1.5).path,
              "M150.000 150.000 L150.000 12.000 A138.000 138.000 0 0 1 219.000 30.488 Z");
    EXPECT_EQ(discWedge(1, 1.5).fill, DiscFill::full);
}

// Qt sets the C library's locale from the environment, and with a decimal comma every
// coordinate would read as two numbers: the path data keeps its points in any locale.
TEST(DiscWedge, PathDataIsTheSameUnderADecimalComma) {
    const DiscWedge wedge = discWedge(0.37, 1.5);
    const DiscPiece sector = discSector(4, 1.5);
    const DiscSplit split = discSplit(0.37, 1.5);
    const auto folder =
        std::filesystem::temp_directory_path() / ("quillmoth-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string make =
        "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) {
        GTEST_SKIP() << "no de_DE locale to build (Debian's package locales)";
    }
    ::setenv("LOCPATH", folder.c_str(), 1);
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"));
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');
    const DiscWedge commaWedge = discWedge(0.37, 1.5);
    const DiscPiece commaSector = discSector(4, 1.5);
    const DiscSplit commaSplit = discSplit(0.37, 1.5);
    std::setlocale(LC_NUMERIC, before.c_str());
    ::unsetenv("LOCPATH");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(commaWedge, wedge);
    EXPECT_EQ(commaSector, sector);
    EXPECT_EQ(commaSplit, split);
    EXPECT_EQ(wedge.path.find(','), std::string::npos);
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

namespace {

// The discs the screens draw: the mini timer's, Today's card, Focus at its smallest
// and largest, and odd sizes between.
constexpr double discScales[] = {0.42, 0.6, 0.995, 1.285, 1.5};

struct Box {
    double left, top, right, bottom;
};

Box boxOf(const DiscPiece& piece) {
    return {piece.x, piece.y, piece.x + piece.width, piece.y + piece.height};
}

bool whole(double value) {
    return value == std::floor(value);
}

// A piece's outline: its start on the rim, its end on the rim, back in and round the inner
// rim, in the disc's pixels.
struct Corners {
    Point rimStart, rimEnd, innerEnd, innerStart;
};

std::optional<Corners> cornersOf(const DiscPiece& piece) {
    const auto points = outlinePoints(piece.path, piece.x, piece.y);
    if (points.size() < 4) {
        return std::nullopt;
    }
    return Corners{points[0], points[points.size() - 3], points[points.size() - 2], points.back()};
}

} // namespace

// Each sector runs from its hour mark a little into the next, its corners on the rim and
// just inside the centre circle, and its box on whole pixels with room for soft edges.
TEST(DiscPieces, SectorsRunFromTheirHourMarkIntoTheNext) {
    for (const double scale : discScales) {
        const double rim = discWedgeRadius * scale;
        const double inner = discCentreRadius * scale - 2.5;
        for (int i = 0; i < discSectors - 1; ++i) {
            SCOPED_TRACE(::testing::Message() << "scale " << scale << " sector " << i);
            const DiscPiece piece = discSector(i, scale);
            EXPECT_TRUE(whole(piece.x) && whole(piece.y) && whole(piece.width) &&
                        whole(piece.height));
            const auto corners = cornersOf(piece);
            ASSERT_TRUE(corners) << piece.path;
            EXPECT_NEAR(angleOf(corners->rimStart, scale), i * hourMark, 1e-4);
            EXPECT_NEAR(angleOf(corners->innerStart, scale), i * hourMark, 1e-4);
            // Past the next sector's soft edge even on the inner rim, and not much further.
            const double reach = angleOf(corners->rimEnd, scale) - (i + 1) * hourMark;
            EXPECT_NEAR(angleOf(corners->innerEnd, scale) - (i + 1) * hourMark, reach, 1e-4);
            EXPECT_GE(reach * inner, 1.4);
            EXPECT_LE(reach * inner, 1.6);
            const Box box = boxOf(piece);
            for (const Point& p :
                 {corners->rimStart, corners->rimEnd, corners->innerEnd, corners->innerStart}) {
                const double r = radiusOf(p, scale);
                EXPECT_TRUE(std::abs(r - rim) < 2e-3 || std::abs(r - inner) < 2e-3) << r;
                EXPECT_GE(
                    std::min({p.x - box.left, p.y - box.top, box.right - p.x, box.bottom - p.y}),
                    1.5);
            }
            // The rim's outermost point inside the sector's span stays in the box too.
            for (double a = i * hourMark; a <= (i + 1) * hourMark; a += hourMark / 16) {
                const Point p{100 * scale + rim * std::sin(a), 100 * scale - rim * std::cos(a)};
                EXPECT_TRUE(p.x >= box.left + 1.5 && p.x <= box.right - 1.5 &&
                            p.y >= box.top + 1.5 && p.y <= box.bottom - 1.5)
                    << a;
            }
        }
    }
}

// Where the edge is, which sectors are settled and what the live piece spans. Next to
// twelve the live piece holds the first sector too; at the ends and on a disc too small for
// a ring, the wedge is drawn whole.
TEST(DiscPieces, TheLivePieceRunsFromItsSectorToTheEdge) {
    struct Case {
        double remaining;
        double scale;
        bool whole;
        int settledFrom;
        int live;
    };
    const Case cases[] = {
        {0.5, 1.5, false, 0, 5},    // the edge on an hour mark belongs to the sector before
        {0.507, 1.5, false, 0, 6},  // a few pixels past it, to its own
        {0.504, 1.5, false, 0, 5},  // too close: the sector before's overlap would cover it
        {0.9, 1.5, false, 0, 10},   //
        {0.99, 1.5, false, 0, 11},  // the last sector
        {0.998, 1.5, false, 1, 11}, // under eight pixels from twelve
        {0.9998, 1.5, false, 1, 11},
        {0.02, 1.5, false, 0, 0},  // the first sector, none settled
        {0.001, 1.5, false, 0, 0}, //
        {0.3, 0.42, false, 0, 3},  // the mini timer's disc
        {0.3, 0.05, true, 0, 0},   // too small for a ring
        {1, 1.5, true, 0, 0},      // full
        {0, 1.5, true, 0, 0},      // empty
        {std::nan(""), 1.5, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "remaining " << c.remaining << " scale " << c.scale);
        const DiscSplit split = discSplit(c.remaining, c.scale);
        EXPECT_EQ(split.whole, c.whole);
        EXPECT_EQ(split.settledFrom, c.settledFrom);
        EXPECT_EQ(split.live, c.live);
        if (split.whole) {
            EXPECT_EQ(split.piece, DiscPiece{});
            continue;
        }
        const auto points = outlinePoints(split.piece.path, split.piece.x, split.piece.y);
        ASSERT_GE(points.size(), 4u) << split.piece.path;
        // The live sector's outline is the last one: from its hour mark to the edge.
        const auto corners = cornersOf(split.piece);
        const auto live = outlinePoints(split.piece.path.substr(split.piece.path.rfind('M')),
                                        split.piece.x, split.piece.y);
        EXPECT_NEAR(angleOf(live.front(), c.scale), c.live * hourMark, 1e-4);
        EXPECT_NEAR(angleOf(corners->rimEnd, c.scale), 2 * std::numbers::pi * c.remaining, 1e-4);
        EXPECT_NEAR(angleOf(corners->innerStart, c.scale), c.live * hourMark, 1e-4);
        if (c.settledFrom == 1) {
            // Twelve o'clock and the first sector, in an outline of their own.
            EXPECT_NEAR(radiusOf(points[0], c.scale), discWedgeRadius * c.scale, 2e-3);
            EXPECT_NEAR(angleOf(points[0], c.scale), 0, 1e-4);
            EXPECT_EQ(std::count(split.piece.path.begin(), split.piece.path.end(), 'M'), 2);
        }
    }
}

// The point of the pieces: what a step repaints is about a sector's box, at every step of
// a block, and never the disc.
TEST(DiscPieces, AStepRepaintsAboutOneSector) {
    for (const double scale : discScales) {
        const double rim = discWedgeRadius * scale;
        // A sector's chord plus the edge's clearance and soft edges.
        const double most = rim * 2 * std::sin(std::numbers::pi / discSectors) + 0.1 * rim + 6;
        const double steps = std::ceil(2 * std::numbers::pi * rim / discWedgeStepPixels);
        for (double step = 1; step < steps; ++step) {
            const DiscSplit s = discSplit(step / steps, scale);
            ASSERT_FALSE(s.whole) << scale << " " << step / steps;
            // Next to twelve the live piece holds two sectors.
            EXPECT_LE(std::max(s.piece.width, s.piece.height), s.settledFrom ? 2 * most : most)
                << scale << " " << step / steps;
        }
    }
}
