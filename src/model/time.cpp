/*
 * Converts between millisecond instants, local day and month keys, clock texts and readable
 * durations. Text goes through the parse functions, which throw ParseError on a bad shape, then
 * through localInstant or utcInstant to an instant; toDateKey and formatClock lead back to text.
 * Results on the wall clock depend on the process's TZ, which pinLocalTimeZone may change, so the
 * same instant can give another day key afterwards. Plain day counts go through UTC instead, where
 * each day has the same length. User input for durations is parsed leniently and yields an empty
 * optional rather than an exception.
 */
#include "model/time.h"

#include "model/unicode_text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <regex>

namespace qm {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The bounds test comes first because the iterators below must stay inside the string. A count of
// zero passes, so callers rule out empty fields themselves.
bool allDigits(const std::string& s, std::size_t from, std::size_t count) {
    if (from + count > s.size()) {
        return false;
    }
    return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(from),
                       s.begin() + static_cast<std::ptrdiff_t>(from + count), isDigit);
}

// Does no checking: callers run allDigits over the same span first, and keep it short enough that
// the sum fits an int.
int digitsValue(const std::string& s, std::size_t from, std::size_t count) {
    int v = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// Floor division, so instants before the epoch still land in the right second.
std::time_t toTimeT(Instant t) {
    Instant secs = t / msPerSecond;
    // Integer division truncates towards zero, so -1 ms gives second 0 with remainder -1; the step
    // down makes it second -1.
    if (t % msPerSecond < 0) {
        --secs;
    }
    return static_cast<std::time_t>(secs);
}

// What pinLocalTimeZone last put in TZ.
std::string pinnedZone;

std::tm localParts(Instant t) {
    const std::time_t secs = toTimeT(t);
    std::tm tm{};
    localtime_r(&secs, &tm);
    return tm;
}

// Local wall time to an instant; tm_isdst = -1 lets the C library decide,
// and out-of-range fields are normalised by mktime.
Instant localInstant(int y, int m, int d, int h, int min) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = min;
    tm.tm_isdst = -1;
    return static_cast<Instant>(std::mktime(&tm)) * msPerSecond;
}

// timegm ignores TZ, so two dates are a whole number of 86,400,000 ms days apart. Out-of-range
// fields are normalised, which daysInMonth relies on.
Instant utcInstant(int y, int m, int d) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    return static_cast<Instant>(timegm(&tm)) * msPerSecond;
}

std::string formatDateKey(int y, int m, int d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

std::string formatMonthKey(int y, int m) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04d-%02d", y, m);
    return buf;
}

// Month keys come from monthKeyOf, which does not validate, so the split is
// lenient on widths but still refuses text that has no numbers to split.
DateParts parseMonthKey(const std::string& text) {
    const auto dash = text.find('-');
    const auto fail = [&] { return ParseError("Invalid month key: " + text); };
    // At most six year digits and two month digits, so digitsValue cannot overflow. The month's
    // value is not checked: "2024-13" gets through.
    if (dash == std::string::npos || dash == 0 || dash + 1 >= text.size() || dash > 6 ||
        text.size() - dash - 1 > 2 || !allDigits(text, 0, dash) ||
        !allDigits(text, dash + 1, text.size() - dash - 1)) {
        throw fail();
    }
    return {digitsValue(text, 0, dash), digitsValue(text, dash + 1, text.size() - dash - 1), 1};
}

// Compares before casting, since converting a double outside int's range is undefined. Infinity
// from a very long digit run ends at INT_MAX; NaN must not be passed in.
int saturateToInt(double v) {
    if (v >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (v <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(v);
}

// Decimal text with a point or a comma, read without the C locale so a host
// that changed LC_NUMERIC reads "1.5" the same way.
double parseDecimal(const std::string& text) {
    double whole = 0;
    double scale = 1;
    bool fraction = false;
    double frac = 0;
    for (char c : text) {
        if (c == '.' || c == ',') {
            fraction = true;
        } else if (fraction) {
            scale /= 10;
            frac += (c - '0') * scale;
        } else {
            whole = whole * 10 + (c - '0');
        }
    }
    return whole + frac;
}

} // namespace

std::int64_t roundHalfUp(double x) {
    if (std::isnan(x)) {
        return 0;
    }
    const double r = std::floor(x + 0.5);
    // Out-of-range doubles would be undefined behaviour to convert.
    if (r >= 9.2e18) {
        return INT64_MAX;
    }
    if (r <= -9.2e18) {
        return INT64_MIN;
    }
    return static_cast<std::int64_t>(r);
}

Instant systemNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void pinLocalTimeZone() {
    const char* current = std::getenv("TZ");
    // A TZ that differs from the last pinned name was set by someone else and wins. An unset TZ,
    // or our own earlier value, goes on to be pinned.
    if (current && pinnedZone != current) {
        return;
    }
    // Two names of the same file: the C library reads a zone again only when
    // its name changes.
    pinnedZone = pinnedZone == ":/etc/localtime" ? ":/etc/./localtime" : ":/etc/localtime";
    setenv("TZ", pinnedZone.c_str(), 1);
    tzset();
}

std::string toDateKey(Instant t) {
    const std::tm tm = localParts(t);
    return formatDateKey(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

// Takes the first seven characters unchecked: "2024-05-17" gives "2024-05", and a shorter text
// comes back whole.
std::string monthKeyOf(const std::string& dayKey) {
    return dayKey.substr(0, 7);
}

// The length test comes first so that the fixed positions can be indexed. Only the shape is
// verified, not whether the month or day exists in the calendar.
DateParts parseDateKey(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !allDigits(text, 0, 4) ||
        !allDigits(text, 5, 2) || !allDigits(text, 8, 2)) {
        throw ParseError("Invalid date key: " + text);
    }
    return {digitsValue(text, 0, 4), digitsValue(text, 5, 2), digitsValue(text, 8, 2)};
}

// Accepts one or two hour digits but exactly two minute digits: "9:05" and "09:05" are equal,
// "9:5" throws. Unlike parseDateKey it also checks the values, so "24:00" is refused.
ClockParts parseClockTime(const std::string& text) {
    const auto colon = text.find(':');
    const bool shape = colon != std::string::npos && (colon == 1 || colon == 2) &&
                       text.size() == colon + 3 && allDigits(text, 0, colon) &&
                       allDigits(text, colon + 1, 2);
    if (!shape) {
        throw ParseError("Invalid clock time: " + text);
    }
    const ClockParts parts{digitsValue(text, 0, colon), digitsValue(text, colon + 1, 2)};
    if (parts.h > 23 || parts.m > 59) {
        throw ParseError("Invalid clock time: " + text);
    }
    return parts;
}

Instant clockTimeOn(const std::string& dayKey, const std::string& clock) {
    const DateParts d = parseDateKey(dayKey);
    const ClockParts c = parseClockTime(clock);
    return localInstant(d.y, d.m, d.d, c.h, c.m);
}

// Local days can last 23 or 25 hours, so the end of a day is dayStart of addDays(dayKey, 1), not
// this value plus msPerDay.
Instant dayStart(const std::string& dayKey) {
    const DateParts d = parseDateKey(dayKey);
    return localInstant(d.y, d.m, d.d, 0, 0);
}

std::string addDays(const std::string& dayKey, int n) {
    const DateParts d = parseDateKey(dayKey);
    // Noon is never inside a daylight-saving change, so the date cannot slip.
    return toDateKey(localInstant(d.y, d.m, d.d + n, 12, 0));
}

// Counts calendar days from a to b, negative when b is earlier. Using UTC midnights keeps a 23- or
// 25-hour local day from distorting the difference.
int daysBetween(const std::string& a, const std::string& b) {
    const DateParts da = parseDateKey(a);
    const DateParts db = parseDateKey(b);
    const Instant diff = utcInstant(db.y, db.m, db.d) - utcInstant(da.y, da.m, da.d);
    return static_cast<int>(roundHalfUp(static_cast<double>(diff) / msPerDay));
}

// Returns tm_wday's numbering, 0 for Sunday to 6 for Saturday; monthGrid's firstWeekday uses the
// same scale.
int weekdayOf(const std::string& dayKey) {
    const DateParts d = parseDateKey(dayKey);
    return localParts(localInstant(d.y, d.m, d.d, 12, 0)).tm_wday;
}

int daysInMonth(const std::string& monthKey) {
    const DateParts p = parseMonthKey(monthKey);
    // Day 0 of the next month is the last day of this one.
    const Instant last = utcInstant(p.y, p.m + 1, 0);
    const std::time_t secs = toTimeT(last);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    return tm.tm_mday;
}

std::string shiftMonth(const std::string& monthKey, int n) {
    const DateParts p = parseMonthKey(monthKey);
    // Months are counted from year 0 with January as 0, so the year carry falls out of the
    // division. "2024-01" shifted by -1 gives 24287, which is year 2023 and remainder 11, hence
    // "2023-12".
    const long total = static_cast<long>(p.y) * 12 + (p.m - 1) + n;
    long y = total / 12;
    long m = total % 12;
    // C++ remainders take the dividend's sign, so a negative total needs its month moved up and
    // its year moved down.
    if (m < 0) {
        m += 12;
        --y;
    }
    return formatMonthKey(static_cast<int>(y), static_cast<int>(m + 1));
}

std::vector<std::vector<std::optional<std::string>>> monthGrid(const std::string& monthKey,
                                                               int firstWeekday) {
    const std::string first = monthKey + "-01";
    // Going through parseDateKey makes this stricter than daysInMonth: the month key must be
    // exactly YYYY-MM or ParseError is thrown.
    const DateParts month = parseDateKey(first);
    // Blank cells before day 1. A month starting on Sunday (0) in a Monday-first grid gives -1,
    // and the added 7 turns that into 6.
    const int lead = ((weekdayOf(first) - firstWeekday) % 7 + 7) % 7;
    const int days = daysInMonth(monthKey);

    std::vector<std::optional<std::string>> cells(static_cast<std::size_t>(lead));
    for (int d = 1; d <= days; ++d) {
        cells.emplace_back(formatDateKey(month.y, month.m, d));
    }
    // Padding to a multiple of seven lets the loop below cut full rows without running past the
    // end. Six leading blanks plus 30 days make 36 cells, padded to 42, or six weeks.
    while (cells.size() % 7 != 0) {
        cells.emplace_back(std::nullopt);
    }

    std::vector<std::vector<std::optional<std::string>>> weeks;
    for (std::size_t i = 0; i < cells.size(); i += 7) {
        weeks.emplace_back(cells.begin() + static_cast<std::ptrdiff_t>(i),
                           cells.begin() + static_cast<std::ptrdiff_t>(i + 7));
    }
    return weeks;
}

std::string formatClock(Instant t) {
    const std::tm tm = localParts(t);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", tm.tm_hour, tm.tm_min);
    return buf;
}

// Division already rounds negative instants up towards zero, so only a positive remainder needs
// the extra step. 61,000 becomes 120,000, -61,000 becomes -60,000, and an exact minute stays put.
Instant ceilToMinute(Instant t) {
    Instant q = t / msPerMinute;
    if (t % msPerMinute > 0) {
        ++q;
    }
    return q * msPerMinute;
}

std::string newId() {
    // One generator per thread, seeded on that thread's first call, so concurrent callers need no
    // lock.
    thread_local std::mt19937_64 gen = [] {
        std::random_device rd;
        std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
        return std::mt19937_64(seq);
    }();
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t r = gen();
        for (std::size_t j = 0; j < 8; ++j) {
            bytes[i + j] = static_cast<unsigned char>(r >> (j * 8));
        }
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant

    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes give the usual 8-4-4-4-12 grouping: 32 hex digits and 4 dashes
        // fill the reserved 36 characters.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out.push_back('-');
        }
        out.push_back(hex[bytes[i] >> 4]);
        out.push_back(hex[bytes[i] & 0x0F]);
    }
    return out;
}

// Rounds to the nearest second before splitting, so 59,500 ms shows "1:00" and never "0:60".
// Negative time shows "0:00", and hours appear only when needed: 3,725,000 ms is "1:02:05".
std::string formatCountdown(double ms) {
    const std::int64_t s = std::max<std::int64_t>(0, roundHalfUp(ms / 1000.0));
    const std::int64_t hours = s / 3600;
    const std::int64_t minutes = (s % 3600) / 60;
    const std::int64_t seconds = s % 60;
    char buf[48];
    if (hours > 0) {
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(seconds));
    } else {
        std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(seconds));
    }
    return buf;
}

std::string formatShortDuration(double ms) {
    if (ms > 0 && ms < static_cast<double>(msPerMinute)) {
        return "<1m";
    }
    const double clamped = ms > 0 ? ms : 0; // also sends NaN to zero
    // Started minutes count in full: 60,001 ms is "2m". The cap keeps infinity within the
    // integer's range for the cast.
    const auto n = static_cast<std::int64_t>(
        std::min(std::ceil(clamped / static_cast<double>(msPerMinute)), 9.0e15));
    if (n < 60) {
        return std::to_string(n) + "m";
    }
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lldh %02lldm", static_cast<long long>(n / 60),
                  static_cast<long long>(n % 60));
    return buf;
}

// Rounds first, then chooses the message by which parts are non-zero: 45 uses minutes, 120 hours,
// 90 both. Zero and negative lengths use the minutes text with "0".
std::string formatSessionLength(double minutes, const MessageLookup& t) {
    const std::int64_t n = std::max<std::int64_t>(0, roundHalfUp(minutes));
    const std::string h = std::to_string(n / 60);
    const std::string m = std::to_string(n % 60);
    if (n / 60 == 0) {
        return t("session.lengthMin", {{"m", m}});
    }
    if (n % 60 == 0) {
        return t("session.lengthHours", {{"h", h}});
    }
    return t("session.lengthHoursMin", {{"h", h}, {"m", m}});
}

int clampSessionMinutes(double minutes) {
    // Clamping happens in 64 bits, before the narrowing to int, so huge input cannot wrap. NaN
    // rounds to 0 and becomes 10.
    return static_cast<int>(std::clamp<std::int64_t>(roundHalfUp(minutes), 10, 720));
}

std::optional<int> parseDurationInput(const std::string& text) {
    // Case and spacing are removed before matching, so "1 H 30 Min" is tested as "1h30min" and the
    // patterns need not allow for either.
    const std::string s = withoutWhiteSpace(lowerCase(text));
    if (s.empty()) {
        return std::nullopt;
    }

    static const std::regex minutesOnly(R"(^(\d+)$)");
    static const std::regex hoursColon(R"(^(\d+):(\d|[0-5]\d)$)");
    static const std::regex hoursWord(
        R"(^(\d+(?:[.,]\d+)?)h(?:r|rs|our|ours)?(?:(\d+)m(?:in|inute|inutes)?)?$)");
    static const std::regex minutesWord(R"(^(\d+)m(?:in|inute|inutes)?$)");

    // Long digit runs saturate; the picker clamps them to the longest session anyway.
    const auto whole = [](const std::string& digits) {
        return saturateToInt(parseDecimal(digits));
    };

    std::smatch m;
    if (std::regex_match(s, m, minutesOnly)) {
        return whole(m[1]);
    }
    if (std::regex_match(s, m, hoursColon)) {
        // Minutes after the colon may be a single digit: "1:5" is 65 minutes.
        return saturateToInt(parseDecimal(m[1]) * 60 + parseDecimal(m[2]));
    }
    if (std::regex_match(s, m, hoursWord)) {
        const double hours = parseDecimal(m[1]);
        const double mins = m[2].matched ? parseDecimal(m[2]) : 0;
        // Fractional hours are rounded to whole minutes before the extra minutes are added:
        // "1.33h" is 79.8, so 80. The minutes part may exceed 59, so "1h90m" is 150.
        return saturateToInt(static_cast<double>(roundHalfUp(hours * 60)) + mins);
    }
    if (std::regex_match(s, m, minutesWord)) {
        return whole(m[1]);
    }
    return std::nullopt;
}

int minutesUntilClock(Instant now, const std::string& clock) {
    // The date is taken from the rounded start, not from now: at 23:59:30 the count starts at
    // midnight and the clock text is read on the new day.
    const Instant start = ceilToMinute(now);
    const std::string day = toDateKey(start);
    Instant target = clockTimeOn(day, clock);
    // The next date's clock time rather than a fixed 24 hours later: on a
    // 23- or 25-hour day the fixed step lands an hour off the wall clock, and
    // late on the 25-hour day it even stays in the past.
    if (target <= start) {
        target = clockTimeOn(addDays(day, 1), clock);
    }
    return static_cast<int>(roundHalfUp(static_cast<double>(target - start) / msPerMinute));
}

std::string defaultUntilClock(Instant now, int minutesAhead) {
    constexpr Instant quarter = 15 * msPerMinute;
    const Instant t = now + static_cast<Instant>(minutesAhead) * msPerMinute;
    // Rounds up to a quarter hour, keeping exact quarters: 10:07 with 60 minutes ahead gives
    // 11:15. Quarters are counted from the epoch, which matches the wall clock where the zone's
    // offset is a multiple of 15 minutes.
    Instant q = t / quarter;
    if (t % quarter > 0) {
        ++q;
    }
    return formatClock(q * quarter);
}

} // namespace qm
