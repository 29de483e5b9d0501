#pragma once
// Days as the looking-back screens name and shade them.

#include <array>
#include <cstdint>
#include <string>

namespace qm {

enum class DayLabelStyle { full, abbreviated };

// Weekday names from Sunday, month names from January, in the interface's language.
struct CalendarNames {
    std::array<std::string, 7> weekdays;
    std::array<std::string, 7> weekdaysShort;
    std::array<std::string, 12> months;
    std::array<std::string, 12> monthsShort;
};

const CalendarNames& englishCalendarNames();

// Full: "Monday 14 December"; abbreviated: "Mon 14 Dec". Throws ParseError on a bad key.
std::string formatDayLabel(const std::string& dayKey, DayLabelStyle style,
                           const CalendarNames& names = englishCalendarNames());

// 0 for none, then 1 below 30 minutes, 2 below 90, 3 below 180, 4 from 180.
int focusLevel(std::int64_t focusMinutes);

// How much of the heat colour a level's fill covers: 0, 0.18, 0.38, 0.62, 0.88.
double focusLevelCoverage(int level);

} // namespace qm
