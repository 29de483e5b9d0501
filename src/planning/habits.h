#pragma once
// Reading a habit's log: whether it was kept, today's nudge status and the
// month tally. Doing the tiny version counts as keeping the habit.

#include "model/time.h"
#include "model/records.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// True for "full" and "tiny"; "skipped" and no result (empty) are not kept.
bool isKept(std::string_view result);

// Day key -> result over the habit's live logs; a later log wins for a day.
std::map<std::string, std::string> habitResultsByDate(const std::vector<HabitLog>& logs,
                                                      const std::string& habitId);

enum class HabitStatus { kept, newHabit, onTrack, missedOnce, freshStart };

// "kept", "new", "onTrack", "missedOnce", "freshStart".
std::string_view habitStatusName(HabitStatus status);

HabitStatus habitStatus(const Habit& habit, const std::vector<HabitLog>& logs,
                        const std::string& day);

struct HabitMonthStats {
    std::string month; // YYYY-MM
    int daysKept = 0;
    int daysSoFar = 0; // days of the month the habit has existed, today included
    int tinyDays = 0;
    int fullDays = 0;
    bool operator==(const HabitMonthStats&) const = default;
};

HabitMonthStats habitMonthStats(const Habit& habit, const std::vector<HabitLog>& logs,
                                const std::string& day);

// The activity event for logging a result.
std::string habitEventType(std::string_view result);

// "After <anchor>, I will <full version>." or the action alone.
std::string habitSentence(const Habit& habit, const MessageLookup& t);

} // namespace qm
