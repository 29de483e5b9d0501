#pragma once
// Per-day figures of one calendar month and their totals, for the calendar.

#include "model/records.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct DayProgress {
    std::string date;
    std::int64_t focusMinutes = 0;
    std::int64_t workBlocksDone = 0;
    std::int64_t habitsKept = 0;
    std::int64_t tasksDone = 0;
    bool operator==(const DayProgress&) const = default;
};

struct MonthTotals {
    std::int64_t focusMinutes = 0;
    std::int64_t daysWithFocus = 0;
    std::int64_t habitsKept = 0;
    std::int64_t tasksDone = 0;
    bool operator==(const MonthTotals&) const = default;
};

// Day key -> progress, only for days of `month` (YYYY-MM) with something to show.
// Tasks count by the local day of their `doneAt`; habits need not still exist.
std::map<std::string, DayProgress> summariseMonth(const std::string& month,
                                                  const std::vector<DayPlan>& plans,
                                                  const std::vector<Block>& blocks,
                                                  const std::vector<HabitLog>& habitLogs,
                                                  const std::vector<Task>& tasks);

MonthTotals monthTotals(const std::map<std::string, DayProgress>& days);

// Exactly four digits, a hyphen and a month from 01 to 12.
bool isMonthKey(const std::string& text);

// The month a calendar address asks for, or the month of `today` when it asks
// for none or for something that is not a month.
std::string shownMonth(const std::optional<std::string>& query, const std::string& today);

} // namespace qm
