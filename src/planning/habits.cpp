/*
 * Judges one habit from its logs and words it for display. The status and the month tally both
 * begin with habitResultsByDate, which boils the logs down to one result per day, and then compare
 * day keys as plain text; this works because year, month and day come in that order at fixed
 * width. The event name and the sentence read no logs.
 */
#include "planning/habits.h"

#include "model/unicode_text.h"

#include <algorithm>

namespace qm {

namespace {

std::string resultOn(const std::map<std::string, std::string>& results, const std::string& day) {
    const auto it = results.find(day);
    return it == results.end() ? std::string() : it->second;
}

} // namespace

bool isKept(std::string_view result) {
    return result == "full" || result == "tiny";
}

std::map<std::string, std::string> habitResultsByDate(const std::vector<HabitLog>& logs,
                                                      const std::string& habitId) {
    std::map<std::string, std::string> results;
    for (const HabitLog& log : logs) {
        if (log.habitId == habitId && !log.deletedAt) {
            // Overwriting follows the order of the vector, not a timestamp: "skipped" listed after
            // "full" leaves the day skipped.
            results[log.date] = log.result;
        }
    }
    return results;
}

std::string_view habitStatusName(HabitStatus status) {
    switch (status) {
    case HabitStatus::kept:
        return "kept";
    case HabitStatus::newHabit:
        return "new";
    case HabitStatus::onTrack:
        return "onTrack";
    case HabitStatus::missedOnce:
        return "missedOnce";
    case HabitStatus::freshStart:
        return "freshStart";
    }
    return "freshStart";
}

HabitStatus habitStatus(const Habit& habit, const std::vector<HabitLog>& logs,
                        const std::string& day) {
    const auto results = habitResultsByDate(logs, habit.id);
    if (isKept(resultOn(results, day))) {
        return HabitStatus::kept;
    }
    const std::string created = toDateKey(habit.createdAt);
    const std::string yesterday = addDays(day, -1);
    const std::string before = addDays(day, -2);
    // Without this check a habit created today would look as if it had been missed yesterday.
    if (yesterday < created) {
        return HabitStatus::newHabit;
    }
    if (isKept(resultOn(results, yesterday))) {
        return HabitStatus::onTrack;
    }
    // Yesterday was missed. It counts as a single miss if the day before was kept or lies before
    // the habit existed; two misses in a row give freshStart.
    if (before < created || isKept(resultOn(results, before))) {
        return HabitStatus::missedOnce;
    }
    return HabitStatus::freshStart;
}

HabitMonthStats habitMonthStats(const Habit& habit, const std::vector<HabitLog>& logs,
                                const std::string& day) {
    HabitMonthStats stats;
    stats.month = monthKeyOf(day);
    for (const auto& [date, result] : habitResultsByDate(logs, habit.id)) {
        if (monthKeyOf(date) != stats.month) {
            continue;
        }
        if (result == "tiny") {
            ++stats.tinyDays;
        } else if (result == "full") {
            ++stats.fullDays;
        }
    }
    stats.daysKept = stats.tinyDays + stats.fullDays;

    const std::string created = toDateKey(habit.createdAt);
    const std::string monthStart = stats.month + "-01";
    const std::string first = std::max(created, monthStart);
    const int todayNumber = parseDateKey(day).d;
    // A habit created on the 10th and viewed on the 14th gives 14 - 10 + 1 = 5 days; one from an
    // earlier month counts from the 1st. The lower bound of 1 covers a habit created later in the
    // month than day.
    const int firstNumber = monthKeyOf(first) == stats.month ? parseDateKey(first).d : 1;
    stats.daysSoFar =
        std::max(1, std::min(daysInMonth(stats.month), todayNumber - firstNumber + 1));
    return stats;
}

std::string habitEventType(std::string_view result) {
    if (result == "full") {
        return "habit_done_full";
    }
    if (result == "tiny") {
        return "habit_done_tiny";
    }
    return "habit_skipped";
}

std::string habitSentence(const Habit& habit, const MessageLookup& t) {
    std::string action = trimBlanks(habit.fullVersion);
    // A blank full version falls back to the habit's name.
    if (action.empty()) {
        action = habit.name;
    }
    const std::string anchor = trimBlanks(habit.anchor);
    if (!anchor.empty()) {
        return t("habits.sentence", {{"anchor", anchor}, {"action", action}});
    }
    return upperFirst(action);
}

} // namespace qm
