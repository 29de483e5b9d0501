#pragma once
// Instants, durations, day keys (YYYY-MM-DD, local) and clock times (HH:MM).
// Calendar arithmetic uses the C library's local time, so TZ decides.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm {

using Instant = std::int64_t; // milliseconds since the Unix epoch
using Clock = std::function<Instant()>;
// Looks up a catalogue text by key with {{name}} placeholders already filled.
using MessageLookup = std::function<std::string(
    const std::string& key, const std::vector<std::pair<std::string, std::string>>& params)>;

inline constexpr std::int64_t msPerSecond = 1'000;
inline constexpr std::int64_t msPerMinute = 60'000;
inline constexpr std::int64_t msPerDay = 86'400'000;

// Malformed day key or clock time; what() is the user-facing message.
class ParseError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

struct DateParts {
    int y = 0;
    int m = 0;
    int d = 0;
};
struct ClockParts {
    int h = 0;
    int m = 0;
};

// Nearest integer with halves going up: 2.5 -> 3, -2.5 -> -2.
std::int64_t roundHalfUp(double x);

Instant systemNow();

// Points TZ at the system's zone file when no zone was chosen, so converting a
// time no longer makes the C library look at that file again (it does on every
// call while TZ is unset). Calling it again reads the file anew: after a wake
// or at a new day, a zone the system changed meanwhile is picked up. A TZ set
// by anyone else is left alone.
void pinLocalTimeZone();

std::string toDateKey(Instant t);
std::string monthKeyOf(const std::string& dayKey);
DateParts parseDateKey(const std::string& text);
ClockParts parseClockTime(const std::string& text);
Instant clockTimeOn(const std::string& dayKey, const std::string& clock);
Instant dayStart(const std::string& dayKey);
std::string addDays(const std::string& dayKey, int n);
int daysBetween(const std::string& a, const std::string& b);
int weekdayOf(const std::string& dayKey);
int daysInMonth(const std::string& monthKey);
std::string shiftMonth(const std::string& monthKey, int n);
// Weeks of seven cells; an empty optional is a blank cell.
std::vector<std::vector<std::optional<std::string>>> monthGrid(const std::string& monthKey,
                                                               int firstWeekday = 1);
std::string formatClock(Instant t);
Instant ceilToMinute(Instant t);
std::string newId();

std::string formatCountdown(double ms);
std::string formatShortDuration(double ms);
std::string formatSessionLength(double minutes, const MessageLookup& t);

inline constexpr int sessionLengthPresets[] = {30, 45, 60, 90, 120, 180};
int clampSessionMinutes(double minutes);
std::optional<int> parseDurationInput(const std::string& text);
int minutesUntilClock(Instant now, const std::string& clock);
std::string defaultUntilClock(Instant now, int minutesAhead = 60);

} // namespace qm
