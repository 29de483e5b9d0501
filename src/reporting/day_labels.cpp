/*
 * Turns a date key into a readable label and a day's focus minutes into a shade. The minutes first
 * become a level from 0 to 4, which then selects a coverage value.
 */
#include "reporting/day_labels.h"

#include "model/time.h"

#include <algorithm>

namespace qm {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const CalendarNames& englishCalendarNames() {
    static const CalendarNames names{
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
        {"January", "February", "March", "April", "May", "June", "July", "August", "September",
         "October", "November", "December"},
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}};
    return names;
}

std::string formatDayLabel(const std::string& dayKey, DayLabelStyle style,
                           const CalendarNames& names) {
    const DateParts d = parseDateKey(dayKey);
    const auto weekday = static_cast<std::size_t>(weekdayOf(dayKey));
    const auto month = static_cast<std::size_t>(d.m - 1);
    // Month 0 wraps to a huge index, so one comparison rejects it as well as 13. It runs before
    // the month's length is looked up.
    if (month >= names.months.size() || d.d < 1 || d.d > daysInMonth(monthKeyOf(dayKey))) {
        throw ParseError("Invalid date key: " + dayKey);
    }
    const bool isLong = style == DayLabelStyle::full;
    return (isLong ? names.weekdays : names.weekdaysShort)[weekday] + " " + std::to_string(d.d) +
           " " + (isLong ? names.months : names.monthsShort)[month];
}

// Each limit belongs to the level above it: 29 minutes is level 1 and 30 is level 2.
int focusLevel(std::int64_t focusMinutes) {
    if (focusMinutes <= 0) {
        return 0;
    }
    if (focusMinutes < 30) {
        return 1;
    }
    if (focusMinutes < 90) {
        return 2;
    }
    return focusMinutes < 180 ? 3 : 4;
}

double focusLevelCoverage(int level) {
    constexpr double coverage[] = {0, 0.18, 0.38, 0.62, 0.88};
    return coverage[std::clamp(level, 0, 4)];
}

} // namespace qm
