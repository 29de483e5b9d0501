/*
 * Checks the calendar and clock functions: parsing, local day arithmetic, month grids, rounding,
 * id creation and the text shown for durations. Tests that depend on local time use the BerlinTime
 * fixture, and many of their dates lie around the clock changes of 30 March and 26 October 2025.
 * Expected instants often come from utc(), which bypasses the local zone, so local conversions are
 * not checked only against each other. The closing tests cover pinLocalTimeZone, which works
 * through the process-wide TZ variable, so the order of setting, pinning and reading matters
 * there.
 */
#include "model/time.h"
#include "scoped_time_zone.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace qm {
namespace {

constexpr Instant msPerHour = 60 * msPerMinute;

// UTC wall time to an instant, independent of the code under test's local-time path.
Instant utc(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so March 2025 is stored as 125 and 2.
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = min;
    tm.tm_sec = s;
    // timegm reads the fields as UTC. mktime would apply the local zone and make the expected
    // values depend on the very setting under test.
    return static_cast<Instant>(timegm(&tm)) * msPerSecond;
}

// Returns a marker text when nothing is thrown, so a missing failure shows up as a mismatch in the
// caller's comparison. Exceptions of unrelated types pass through and fail the test on their own.
template <typename F> std::string failureMessage(F&& f) {
    try {
        f();
    } catch (const ParseError& e) {
        return e.what();
    }
    return "<no ParseError>";
}

// Equivalent to floor(x + 0.5): -2.5 becomes -2, where std::round would go away from zero to -3.
TEST(RoundHalfUp, HalvesGoUpIncludingNegatives) {
    EXPECT_EQ(roundHalfUp(2.5), 3);
    EXPECT_EQ(roundHalfUp(-2.5), -2);
    EXPECT_EQ(roundHalfUp(-2.51), -3);
    EXPECT_EQ(roundHalfUp(2.49), 2);
    EXPECT_EQ(roundHalfUp(0.0), 0);
}

TEST(ParseDateKey, AcceptsOnlyTheFixedShapeWithoutRangeChecks) {
    const DateParts p = parseDateKey("2025-03-07");
    EXPECT_EQ(p.y, 2025);
    EXPECT_EQ(p.m, 3);
    EXPECT_EQ(p.d, 7);
    // Only the digit pattern is checked, so month 13 and day 45 come back as written. Callers
    // cannot take a parsed key for a date that exists.
    const DateParts odd = parseDateKey("2025-13-45");
    EXPECT_EQ(odd.m, 13);
    EXPECT_EQ(odd.d, 45);

    for (const std::string bad : {"2025-3-07", "2025-03-7", "25-03-07", "2025/03/07", "2025-03-07 ",
                                  " 2025-03-07", "2025-0a-07", "", "2025-03-07T00"}) {
        // The message has to quote the input unchanged, including stray spaces.
        EXPECT_EQ(failureMessage([&] { parseDateKey(bad); }), "Invalid date key: " + bad) << bad;
    }
}

// The hour may have one or two digits, but the minute needs exactly two. Unlike date keys, clock
// times are range checked, so 24:00 and 12:60 are refused.
TEST(ParseClockTime, AcceptsOneOrTwoHourDigitsAndRejectsOutOfRange) {
    struct Case {
        std::string text;
        int h;
        int m;
    };
    for (const Case& c : std::vector<Case>{
             {"7:30", 7, 30}, {"9:05", 9, 5}, {"09:05", 9, 5}, {"0:00", 0, 0}, {"23:59", 23, 59}}) {
        const ClockParts p = parseClockTime(c.text);
        EXPECT_EQ(p.h, c.h) << c.text;
        EXPECT_EQ(p.m, c.m) << c.text;
    }
    for (const std::string bad :
         {"24:00", "9:5", "12:60", "123:00", ":30", "9:05am", "", "9.05", "09:005", "-1:00"}) {
        EXPECT_EQ(failureMessage([&] { parseClockTime(bad); }), "Invalid clock time: " + bad)
            << bad;
    }
}

// A parser's message must reach the caller without being wrapped or reworded. Each call has just
// one malformed argument, so the text also shows which of them was rejected.
TEST_F(BerlinTime, ParseFailuresPropagateUnchangedThroughDerivedOperations) {
    EXPECT_EQ(failureMessage([] { clockTimeOn("2025-03-07", "24:00"); }),
              "Invalid clock time: 24:00");
    EXPECT_EQ(failureMessage([] { clockTimeOn("2025-3-07", "10:00"); }),
              "Invalid date key: 2025-3-07");
    EXPECT_EQ(failureMessage([] { dayStart("2025-3-07"); }), "Invalid date key: 2025-3-07");
    EXPECT_EQ(failureMessage([] { addDays("2025-3-07", 1); }), "Invalid date key: 2025-3-07");
    EXPECT_EQ(failureMessage([] { daysBetween("2025-03-07", "x"); }), "Invalid date key: x");
    EXPECT_EQ(failureMessage([] { weekdayOf("2025-3-07"); }), "Invalid date key: 2025-3-07");
    EXPECT_EQ(failureMessage([] { minutesUntilClock(utc(2025, 3, 7, 9), "9:5"); }),
              "Invalid clock time: 9:5");
}

TEST(MonthKeyOf, TakesTheFirstSevenCharacters) {
    EXPECT_EQ(monthKeyOf("2025-03-07"), "2025-03");
}

TEST_F(BerlinTime, DayStartIsLocalMidnightAndDaylightSavingDaysHaveOddLengths) {
    // Berlin is one hour ahead of UTC in winter and two in summer, so local midnight is 23:00 UTC
    // before the March change and 22:00 UTC after it.
    EXPECT_EQ(dayStart("2025-03-30"), utc(2025, 3, 29, 23));
    EXPECT_EQ(dayStart("2025-03-31"), utc(2025, 3, 30, 22));
    EXPECT_EQ(dayStart("2025-03-31") - dayStart("2025-03-30"), 23 * msPerHour);
    EXPECT_EQ(dayStart("2025-10-27") - dayStart("2025-10-26"), 25 * msPerHour);
    EXPECT_EQ(dayStart("2025-06-02") - dayStart("2025-06-01"), 24 * msPerHour);
}

TEST_F(BerlinTime, ClockTimeOnUsesTheOffsetInForceOnThatDate) {
    EXPECT_EQ(clockTimeOn("2025-03-29", "09:00"), utc(2025, 3, 29, 8));
    EXPECT_EQ(clockTimeOn("2025-03-30", "09:00"), utc(2025, 3, 30, 7));
    // By 9:30 on this day the clocks have already gone back, so the offset is one hour, not the
    // two that applied at midnight.
    EXPECT_EQ(clockTimeOn("2025-10-26", "9:30"), utc(2025, 10, 26, 8, 30));
    EXPECT_EQ(clockTimeOn("2025-10-25", "23:59"), utc(2025, 10, 25, 21, 59));
    // Inside the spring gap: whatever the platform makes of it, but no failure.
    EXPECT_NO_THROW(clockTimeOn("2025-03-30", "02:30"));
}

TEST_F(BerlinTime, ToDateKeyChangesExactlyAtLocalMidnight) {
    for (const std::string day :
         {"2025-01-01", "2025-03-30", "2025-03-31", "2025-10-26", "2025-10-27", "2024-02-29"}) {
        const Instant midnight = dayStart(day);
        EXPECT_EQ(toDateKey(midnight), day);
        EXPECT_EQ(toDateKey(midnight - 1), addDays(day, -1)) << day;
        // This is 22 hours after midnight, which stays within the date even on the 23-hour day,
        // where the clock then reads 23:00.
        EXPECT_EQ(toDateKey(midnight + msPerDay - 2 * msPerHour), day) << day;
    }
    // Both passes through 02:30 on the fall-back night belong to the same date.
    EXPECT_EQ(toDateKey(utc(2025, 10, 26, 0, 30)), "2025-10-26");
    EXPECT_EQ(toDateKey(utc(2025, 10, 26, 1, 30)), "2025-10-26");
    // The last millisecond of the 25-hour day, 23:59:59.999 local time.
    EXPECT_EQ(toDateKey(utc(2025, 10, 26, 22, 59, 59) + 999), "2025-10-26");
    EXPECT_EQ(toDateKey(utc(2025, 10, 26, 23)), "2025-10-27");
}

TEST_F(BerlinTime, FormatClockFollowsTheLocalOffset) {
    EXPECT_EQ(formatClock(utc(2025, 3, 30, 0, 59)), "01:59");
    // One minute after 01:59 the clock shows 03:00, since the hour from 02:00 is skipped that
    // night.
    EXPECT_EQ(formatClock(utc(2025, 3, 30, 1, 0)), "03:00");
    EXPECT_EQ(formatClock(utc(2025, 10, 26, 0, 30)), "02:30");
    // A full hour after the previous instant, yet with the same text: a formatted time alone
    // cannot tell the two apart.
    EXPECT_EQ(formatClock(utc(2025, 10, 26, 1, 30)), "02:30");
    // Seconds are cut off, not rounded, or this would read 00:00.
    EXPECT_EQ(formatClock(utc(2025, 10, 26, 22, 59, 59)), "23:59");
}

// Adding a fixed 24 hours to midnight would break on 2025-10-26: that day has 25 hours, so the
// result would be 23:00 on the same date.
TEST_F(BerlinTime, AddDaysCrossesMonthsYearsAndDaylightSavingChanges) {
    struct Case {
        std::string from;
        int n;
        std::string to;
    };
    const std::vector<Case> cases = {
        {"2025-03-29", 1, "2025-03-30"},   {"2025-03-30", 1, "2025-03-31"},
        {"2025-03-31", 1, "2025-04-01"},   {"2025-03-31", -1, "2025-03-30"},
        {"2025-10-25", 1, "2025-10-26"},   {"2025-10-26", 1, "2025-10-27"},
        {"2025-10-27", -1, "2025-10-26"},  {"2025-03-01", -2, "2025-02-27"},
        {"2025-01-01", -2, "2024-12-30"},  {"2024-03-01", -1, "2024-02-29"},
        {"2025-01-01", 365, "2026-01-01"}, {"2025-03-07", 0, "2025-03-07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(addDays(c.from, c.n), c.to) << c.from << " + " << c.n;
    }
}

// From 29 to 31 March is only 47 hours, and whole 24-hour periods would give 1 instead of 2; the
// October span is 49 hours. Swapping the arguments flips the sign and nothing else.
TEST_F(BerlinTime, DaysBetweenCountsCalendarDaysRegardlessOfDaylightSaving) {
    struct Case {
        std::string a;
        std::string b;
        int days;
    };
    const std::vector<Case> cases = {
        {"2025-03-29", "2025-03-31", 2}, {"2025-10-25", "2025-10-27", 2},
        {"2025-03-30", "2025-03-31", 1}, {"2024-12-31", "2025-01-01", 1},
        {"2025-03-07", "2025-03-07", 0}, {"2024-01-01", "2025-01-01", 366},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(daysBetween(c.a, c.b), c.days) << c.a << " .. " << c.b;
        EXPECT_EQ(daysBetween(c.b, c.a), -c.days) << c.b << " .. " << c.a;
    }
}

TEST_F(BerlinTime, WeekdayOfCountsFromSunday) {
    // Saturday is 6 and Sunday is 0, the numbering that monthGrid's firstWeekday uses too.
    EXPECT_EQ(weekdayOf("2025-03-29"), 6);
    EXPECT_EQ(weekdayOf("2025-03-30"), 0);
    EXPECT_EQ(weekdayOf("2025-10-27"), 1);
    EXPECT_EQ(weekdayOf("2024-02-29"), 4);
}

TEST(DaysInMonth, KnowsLeapYearsAndMonthLengths) {
    EXPECT_EQ(daysInMonth("2024-02"), 29);
    EXPECT_EQ(daysInMonth("2025-02"), 28);
    // Century years are leap years only when divisible by 400, so 1900 has 28 days in February and
    // 2000 has 29.
    EXPECT_EQ(daysInMonth("1900-02"), 28);
    EXPECT_EQ(daysInMonth("2000-02"), 29);
    EXPECT_EQ(daysInMonth("2025-04"), 30);
    EXPECT_EQ(daysInMonth("2025-12"), 31);
    EXPECT_THROW(daysInMonth("March"), ParseError);
}

TEST(ShiftMonth, MovesAcrossYearBoundariesBothWays) {
    EXPECT_EQ(shiftMonth("2025-03", 1), "2025-04");
    EXPECT_EQ(shiftMonth("2025-12", 1), "2026-01");
    EXPECT_EQ(shiftMonth("2025-01", -1), "2024-12");
    // Going back 13 months takes a whole year and one month more, so January 2025 passes January
    // 2024 and ends in December 2023.
    EXPECT_EQ(shiftMonth("2025-01", -13), "2023-12");
    EXPECT_EQ(shiftMonth("2025-01", 24), "2027-01");
    EXPECT_EQ(shiftMonth("2025-03", 0), "2025-03");
}

// Joins the weeks into one run of cells, so a day's position becomes simple arithmetic. A row that
// does not have 7 cells is reported, but the test goes on.
std::vector<std::optional<std::string>>
flatten(const std::vector<std::vector<std::optional<std::string>>>& weeks) {
    std::vector<std::optional<std::string>> cells;
    for (const auto& w : weeks) {
        EXPECT_EQ(w.size(), 7u);
        cells.insert(cells.end(), w.begin(), w.end());
    }
    return cells;
}

int leadingBlanks(const std::vector<std::optional<std::string>>& cells) {
    int n = 0;
    // The bounds check has to come first, so that a grid without dates ends the count instead of
    // reading past the last cell.
    while (n < static_cast<int>(cells.size()) && !cells[static_cast<std::size_t>(n)]) {
        ++n;
    }
    return n;
}

// The lead is the distance from firstWeekday to the weekday of the 1st, and lead plus days is
// rounded up to whole weeks. March 2025 from Monday has 5 + 31 = 36 cells and so needs 6 rows.
TEST_F(BerlinTime, MonthGridPadsToWholeWeeksFromTheFirstWeekday) {
    struct Case {
        std::string month;
        int firstWeekday;
        int lead;
        std::size_t weeks;
    };
    const std::vector<Case> cases = {
        {"2025-09", 1, 0, 5},                       // 1st is a Monday
        {"2025-09", 0, 1, 5}, {"2025-03", 1, 5, 6}, // 1st is a Saturday, 31 days
        {"2026-02", 0, 0, 4},                       // 1st is a Sunday, 28 days: no blank at all
        {"2026-02", 1, 6, 5}, {"2025-10", 1, 2, 5}, // holds the fall-back day
    };
    for (const Case& c : cases) {
        const auto weeks = monthGrid(c.month, c.firstWeekday);
        EXPECT_EQ(weeks.size(), c.weeks) << c.month << " from " << c.firstWeekday;
        const auto cells = flatten(weeks);
        EXPECT_EQ(leadingBlanks(cells), c.lead) << c.month << " from " << c.firstWeekday;

        const int days = daysInMonth(c.month);
        for (int d = 1; d <= days; ++d) {
            const auto& cell = cells[static_cast<std::size_t>(c.lead + d - 1)];
            // This has to be a fatal check, because the next line dereferences the cell.
            ASSERT_TRUE(cell.has_value());
            EXPECT_EQ(*cell, c.month + (d < 10 ? "-0" : "-") + std::to_string(d));
        }
        // Cells after the last date only fill up the final week and must be blank.
        for (std::size_t i = static_cast<std::size_t>(c.lead + days); i < cells.size(); ++i) {
            EXPECT_FALSE(cells[i].has_value());
        }
    }
}

TEST(MonthGrid, DefaultsToMondayFirst) {
    EXPECT_EQ(monthGrid("2025-03"), monthGrid("2025-03", 1));
}

// Up means toward later times for negative instants too. For -60,001 ms, adding 59,999 and then
// dividing would give 0, because C++ division cuts toward zero, while the right minute is -60,000.
TEST(CeilToMinute, RoundsUpAndKeepsExactMinutes) {
    const Instant m = 29'000'000 * msPerMinute;
    EXPECT_EQ(ceilToMinute(m), m);
    EXPECT_EQ(ceilToMinute(m + 1), m + msPerMinute);
    EXPECT_EQ(ceilToMinute(m - 1), m);
    EXPECT_EQ(ceilToMinute(-1), 0);
    EXPECT_EQ(ceilToMinute(-msPerMinute - 1), -msPerMinute);
}

TEST(NewId, IsAFreshLowerCaseVersionFourUuid) {
    // The fixed 4 is the UUID version, and the digit limited to 8, 9, a or b carries the variant
    // bits.
    const std::regex shape("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    // A set drops repeats, so 500 entries at the end mean that no id came up twice.
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        const std::string id = newId();
        EXPECT_TRUE(std::regex_match(id, shape)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 500u);
}

// Rounding has to come before the split into units: 59,600 ms becomes 60 seconds and reads 1:00,
// whereas splitting first could show 0:60. In the same way 3,599,500 ms reaches the hour and gains
// a third field. Negative times show as 0:00.
TEST(FormatCountdown, RoundsToWholeSecondsBeforeSplitting) {
    const std::vector<std::pair<double, std::string>> cases = {
        {59'600, "1:00"},
        {-5'000, "0:00"},
        {0, "0:00"},
        {499, "0:00"},
        {500, "0:01"},
        {247'000, "4:07"},
        {3'599'499, "59:59"},
        {3'599'500, "1:00:00"},
        {3'725'000, "1:02:05"},
        {36'000'000, "10:00:00"},
    };
    for (const auto& [ms, text] : cases) {
        EXPECT_EQ(formatCountdown(ms), text) << ms;
    }
}

// Any started minute counts in full, so 60,001 ms reads 2m, but less than one minute reads <1m.
// Rounding comes before the split into hours: 3,540,001 ms is just over 59 minutes, becomes 60 and
// reads 1h 00m.
TEST(FormatShortDuration, ShowsMinutesRoundedUpAndHoursWithPaddedMinutes) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0m"},
        {-100, "0m"},
        {1, "<1m"},
        {59'999, "<1m"},
        {60'000, "1m"},
        {60'001, "2m"},
        {1'500'000, "25m"},
        {3'540'001, "1h 00m"},
        {3'600'000, "1h 00m"},
        {3'900'000, "1h 05m"},
        {36'000'000, "10h 00m"},
    };
    for (const auto& [ms, text] : cases) {
        EXPECT_EQ(formatShortDuration(ms), text) << ms;
    }
}

TEST(FormatSessionLength, PicksTheCatalogueKeyByWhichPartsAreNonZero) {
    // Stands in for the message catalogue by echoing the key and its parameters, so the cases show
    // which key was chosen and which values were passed, independent of any translation.
    const MessageLookup lookup = [](const std::string& key, const auto& params) {
        std::string out = key;
        for (const auto& [name, value] : params) {
            out += " " + name + "=" + value;
        }
        return out;
    };
    // Minutes are rounded first and the key is chosen afterwards: 59.5 becomes 60, which has no
    // minutes left over and takes the hours-only key. Zero and negative lengths use the minutes
    // key with 0.
    const std::vector<std::pair<double, std::string>> cases = {
        {45, "session.lengthMin m=45"},          {0, "session.lengthMin m=0"},
        {-5, "session.lengthMin m=0"},           {59.4, "session.lengthMin m=59"},
        {59.5, "session.lengthHours h=1"},       {120, "session.lengthHours h=2"},
        {90, "session.lengthHoursMin h=1 m=30"}, {125, "session.lengthHoursMin h=2 m=5"},
    };
    for (const auto& [minutes, text] : cases) {
        EXPECT_EQ(formatSessionLength(minutes, lookup), text) << minutes;
    }
}

// Halves round up before the limits apply, so 44.5 gives 45, while 720.4 rounds to 720 and is
// within range.
TEST(ClampSessionMinutes, RoundsThenClampsToTenToSevenHundredTwenty) {
    const std::vector<std::pair<double, int>> cases = {
        {5, 10},    {-3, 10},   {9.5, 10},    {10, 10},    {44.5, 45},
        {44.4, 44}, {720, 720}, {720.4, 720}, {1000, 720},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(clampSessionMinutes(in), out) << in;
    }
}

TEST(SessionLengthPresets, AreTheSixChoicesInOrder) {
    EXPECT_EQ(std::vector<int>(std::begin(sessionLengthPresets), std::end(sessionLengthPresets)),
              (std::vector<int>{30, 45, 60, 90, 120, 180}));
}

// A bare whole number means minutes, and a fraction needs an hour unit: 1.5h is 90, but 1.5 is
// refused. After a colon the minutes must stay below 60. Minutes that follow hours need their own
// unit, so 1h30 is refused, and so is the plural mins. No value is returned for text that does not
// fit, which differs from a typed 0.
TEST(ParseDurationInput, ReadsTheTypedForms) {
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"50", 50},
        {"  50 ", 50},
        {"0", 0},
        {"1:15", 75},
        {"1:5", 65},
        {"1:59", 119},
        {"1 : 15", 75},
        {"1h30m", 90},
        {"1h 30m", 90},
        {"1.5h", 90},
        {"1,25hours", 75},
        {"2hrs15min", 135},
        {"2 HRS 15 MIN", 135},
        {"1hour", 60},
        {"1hr", 60},
        {"1hours30minutes", 90},
        {"1h30minute", 90},
        {"0.1h", 6},
        {"45min", 45},
        {"45m", 45},
        {"45 Minutes", 45},
        // Unicode spaces and capitals count as the ASCII ones do.
        {"1\u00A0h", 60},
        {"1h\u300030m", 90},
        {"\u3000 45\u202FMIN\u00A0", 45},
        {"2\u2009HRS", 120},
        {"1\u200Bh", std::nullopt},
        {"1:75", std::nullopt},
        {"1:60", std::nullopt},
        {"1:", std::nullopt},
        {"45mins", std::nullopt},
        {"1h30mins", std::nullopt},
        {"1h30", std::nullopt},
        {".5h", std::nullopt},
        {"1.h", std::nullopt},
        {"1.5", std::nullopt},
        {"h", std::nullopt},
        {"abc", std::nullopt},
        {"-5", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& [text, minutes] : cases) {
        EXPECT_EQ(parseDurationInput(text), minutes) << '"' << text << '"';
    }
}

// The number is far beyond the range of int. A wrapped result could turn negative or small, and
// clamping would then give some other length instead of the maximum of 720.
TEST(ParseDurationInput, HugeNumbersSaturateRatherThanWrap) {
    const auto minutes = parseDurationInput("99999999999999");
    ASSERT_TRUE(minutes.has_value());
    EXPECT_EQ(clampSessionMinutes(*minutes), 720);
}

TEST_F(BerlinTime, MinutesUntilClockCountsToTheNextOccurrence) {
    struct Case {
        Instant now;
        std::string clock;
        int minutes;
    };
    const std::vector<Case> cases = {
        {clockTimeOn("2025-06-02", "10:00"), "10:00", 1440},
        {clockTimeOn("2025-06-02", "23:30"), "00:15", 45},
        {clockTimeOn("2025-06-02", "10:00") + 30 * msPerSecond, "10:30", 29},
        {clockTimeOn("2025-06-02", "10:00"), "10:01", 1},
        {clockTimeOn("2025-06-02", "10:00") + 1, "10:01", 1440},
        // Across the changes, real minutes count, not wall-clock differences.
        {clockTimeOn("2025-03-30", "01:30"), "03:30", 60},
        {utc(2025, 10, 25, 22, 30), "04:00", 270}, // 00:30 summer time
    };
    for (const Case& c : cases) {
        EXPECT_EQ(minutesUntilClock(c.now, c.clock), c.minutes)
            << formatClock(c.now) << " -> " << c.clock;
    }
}

// The following occurrence has to be found by moving to the next calendar date and applying the
// clock time there. Moving by a fixed 24 hours would miss by an hour around the changes.
TEST_F(BerlinTime, MinutesUntilClockLandsOnTheWallClockAfterAnOddLengthDay) {
    // 23:30 on the 25-hour day: a fixed 24 hours back from 00:15 that day
    // would still be in the past.
    EXPECT_EQ(minutesUntilClock(clockTimeOn("2025-10-26", "23:30"), "00:15"), 45);
    // 23:30 on the 23-hour day: the next 00:15 is 45 minutes away, not 105.
    EXPECT_EQ(minutesUntilClock(clockTimeOn("2025-03-30", "23:30"), "00:15"), 45);
    // The same clock time a calendar day later is 23 or 25 hours away.
    EXPECT_EQ(minutesUntilClock(clockTimeOn("2025-03-30", "01:00"), "01:00"), 1380);
    EXPECT_EQ(minutesUntilClock(clockTimeOn("2025-10-26", "01:00"), "01:00"), 1500);
}

// The default lead is one hour, and the sum is rounded up to a quarter: 10:07:30 becomes 11:07:30
// and then 11:15. An exact quarter stays, and one millisecond more moves on to the next.
TEST_F(BerlinTime, DefaultUntilClockRoundsUpToTheNextQuarterHour) {
    const Instant ten = clockTimeOn("2025-06-02", "10:00");
    EXPECT_EQ(defaultUntilClock(ten + 7 * msPerMinute + 30 * msPerSecond), "11:15");
    EXPECT_EQ(defaultUntilClock(ten + 15 * msPerMinute), "11:15");
    EXPECT_EQ(defaultUntilClock(ten + 15 * msPerMinute + 1), "11:30");
    EXPECT_EQ(defaultUntilClock(ten, 0), "10:00");
    EXPECT_EQ(defaultUntilClock(clockTimeOn("2025-06-02", "23:50")), "01:00");
    // 01:50 before spring-forward plus an hour is 03:50 summer time, then 04:00.
    EXPECT_EQ(defaultUntilClock(clockTimeOn("2025-03-30", "01:50")), "04:00");
}

} // namespace
} // namespace qm

namespace qm {
namespace {

TEST(PinnedTimeZone, AZoneChosenOutsideTheProgramIsLeftAlone) {
    const ScopedTimeZone zone("Europe/Berlin");
    pinLocalTimeZone();
    EXPECT_STREQ(std::getenv("TZ"), "Europe/Berlin");
    // 23:00 UTC is 01:00 on the 31st in Berlin but still the 30th in UTC, so the date shows that
    // the chosen zone is in force.
    EXPECT_EQ(toDateKey(utc(2025, 3, 30, 23)), "2025-03-31");
}

TEST(PinnedTimeZone, WithoutAChosenZoneItNamesTheSystemZoneAndEachPinReadsItAgain) {
    const ScopedTimeZone restore("UTC");
    unsetenv("TZ");
    // Makes the C library take up the removal of TZ, so that the values below are worked out in
    // the system's own zone.
    tzset();
    const Instant t = utc(2025, 10, 26, 0, 30);
    // The day and the nine o'clock instant are recorded before pinning and compared again at the
    // end, as pinning must not shift local time.
    const std::string day = toDateKey(t);
    const Instant nine = clockTimeOn(day, "09:00");

    pinLocalTimeZone();
    // Copied into a string, because the next pin may change the environment and the pointer from
    // getenv need not stay valid.
    const std::string first = std::getenv("TZ");
    pinLocalTimeZone();
    const std::string second = std::getenv("TZ");
    // Both names lead to the same zone file, but they must be spelled differently, or the second
    // pin would not cause a new read.
    EXPECT_NE(first, second) << "the same name is not read again";
    for (const std::string& name : {first, second}) {
        // The first character is dropped to leave a path. Resolving links and dot segments on both
        // sides lets different spellings of one file compare equal.
        EXPECT_EQ(std::filesystem::weakly_canonical(name.substr(1)),
                  std::filesystem::weakly_canonical("/etc/localtime"));
    }
    EXPECT_EQ(toDateKey(t), day);
    EXPECT_EQ(clockTimeOn(day, "09:00"), nine);
}

} // namespace
} // namespace qm
