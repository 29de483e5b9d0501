/*
 * Reduces plans, blocks, habit logs and tasks to figures per day of one month, without touching
 * the database. Blocks get their day from their plan, logs carry their own, and tasks take the
 * local day of their completion. All three add to one map of days, and days left with nothing but
 * zeros are dropped at the end. monthTotals then adds up such a map, while isMonthKey and
 * shownMonth settle which month is meant.
 */
#include "reporting/month_progress.h"

#include "model/time.h"
#include "reporting/day_summary.h"

#include <algorithm>
#include <utility>

namespace qm {

namespace {

bool inMonth(const std::string& dayKey, const std::string& month) {
    // The length test keeps the index in range. The hyphen test makes 2025-03 match 2025-03-14 but
    // not a longer number such as 2025-031.
    return dayKey.size() > month.size() && dayKey.starts_with(month) && dayKey[month.size()] == '-';
}

} // namespace

std::map<std::string, DayProgress> summariseMonth(const std::string& month,
                                                  const std::vector<DayPlan>& plans,
                                                  const std::vector<Block>& blocks,
                                                  const std::vector<HabitLog>& habitLogs,
                                                  const std::vector<Task>& tasks) {
    std::map<std::string, DayProgress> days;
    // Creates the day on first use, so call it only for a day already known to lie in the month.
    auto entry = [&days](const std::string& date) -> DayProgress& {
        DayProgress& p = days[date];
        p.date = date;
        return p;
    };

    // A block knows only its plan's id, so this maps ids to days. Blocks of plans outside the
    // month find no entry and are passed over.
    std::map<std::string, std::string> planDates;
    for (const auto& plan : plans) {
        if (inMonth(plan.date, month)) {
            planDates[plan.id] = plan.date;
        }
    }
    for (const auto& b : blocks) {
        const auto plan = planDates.find(b.dayPlanId);
        if (plan == planDates.end() || b.kind != "work" || b.deletedAt ||
            (b.status != "done" && b.status != "skipped")) {
            continue;
        }
        DayProgress& p = entry(plan->second);
        p.focusMinutes += countedMinutes(b);
        // A skipped block still adds its counted minutes above, but not a finished block.
        p.workBlocksDone += b.status == "done" ? 1 : 0;
    }

    // One result per day and habit: the last live log wins.
    std::map<std::pair<std::string, std::string>, std::string> results;
    for (const auto& log : habitLogs) {
        if (!log.deletedAt && inMonth(log.date, month)) {
            // Assignment overwrites, so the order of the input decides. Kept habits are counted
            // only after this loop: "full" followed by "skipped" for one habit and day counts
            // nothing.
            results[{log.date, log.habitId}] = log.result;
        }
    }
    for (const auto& [dayAndHabit, result] : results) {
        if (result == "full" || result == "tiny") {
            ++entry(dayAndHabit.first).habitsKept;
        }
    }

    for (const auto& task : tasks) {
        if (!task.done || task.deletedAt || !task.doneAt) {
            continue;
        }
        const std::string day = toDateKey(*task.doneAt);
        if (inMonth(day, month)) {
            ++entry(day).tasksDone;
        }
    }

    // A skipped block without minutes creates an entry that goes again here, while a finished
    // block with 0 minutes keeps its day.
    std::erase_if(days, [](const auto& item) {
        const DayProgress& p = item.second;
        return p.focusMinutes == 0 && p.workBlocksDone == 0 && p.habitsKept == 0 &&
               p.tasksDone == 0;
    });
    return days;
}

bool isMonthKey(const std::string& text) {
    const auto digits = [&](std::size_t from, std::size_t n) {
        return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                           text.begin() + static_cast<std::ptrdiff_t>(from + n),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    // The length comes first because the index and both digit ranges rely on seven characters
    // being there.
    if (text.size() != 7 || text[4] != '-' || !digits(0, 4) || !digits(5, 2)) {
        return false;
    }
    const int month = (text[5] - '0') * 10 + (text[6] - '0');
    return month >= 1 && month <= 12;
}

std::string shownMonth(const std::optional<std::string>& query, const std::string& today) {
    return query && isMonthKey(*query) ? *query : monthKeyOf(today);
}

MonthTotals monthTotals(const std::map<std::string, DayProgress>& days) {
    MonthTotals totals;
    for (const auto& [date, p] : days) {
        totals.focusMinutes += p.focusMinutes;
        // Days with 50, 0 and 25 focus minutes give 75 minutes but only 2 days with focus.
        totals.daysWithFocus += p.focusMinutes > 0 ? 1 : 0;
        totals.habitsKept += p.habitsKept;
        totals.tasksDone += p.tasksDone;
    }
    return totals;
}

} // namespace qm
