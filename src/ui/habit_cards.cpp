/*
 * Builds the Habits screen's cards from the store state. habitCards drops deleted habits, puts
 * active ones first, then fills each card from the habit, its status, its count for the month and
 * monthDays. The nudge, the count and the dots are all worked out against state.today, so they
 * agree on which day it is.
 */
#include "ui/habit_cards.h"

#include "planning/habits.h"
#include "ui/day_values.h"

#include <algorithm>
#include <cstdio>

namespace qm {

HabitNudge::Value habitNudgeOf(HabitStatus status) {
    switch (status) {
    case HabitStatus::kept:
        return HabitNudge::Kept;
    case HabitStatus::newHabit:
        return HabitNudge::New;
    case HabitStatus::onTrack:
        return HabitNudge::OnTrack;
    case HabitStatus::missedOnce:
        return HabitNudge::MissedOnce;
    case HabitStatus::freshStart:
        return HabitNudge::FreshStart;
    }
    // Reached only by a value outside the enumerators; with no default in the switch, compilers
    // can warn when a status is added.
    return HabitNudge::New;
}

QList<MonthDayValue> monthDays(const Habit& habit, const std::vector<HabitLog>& logs,
                               const std::string& today) {
    const std::string month = monthKeyOf(today);
    const int todayNumber = parseDateKey(today).d;
    const auto results = habitResultsByDate(logs, habit.id);
    QList<MonthDayValue> days;
    const int count = daysInMonth(month);
    for (int d = 1; d <= count; ++d) {
        char key[16];
        // The day is padded to two digits, 7 as 07, because the key must equal a result's date key
        // for the lookup to hit. A day without a result keeps None.
        std::snprintf(key, sizeof key, "%s-%02d", month.c_str(), d);
        MonthDayValue value;
        value.day = d;
        if (const auto found = results.find(key); found != results.end()) {
            value.result = habitResultOf(found->second);
        }
        value.today = d == todayNumber;
        value.future = d > todayNumber;
        days.append(value);
    }
    return days;
}

QList<HabitCardValue> habitCards(const StoreState& state) {
    // Pointers into state.habits, so reordering them copies no habit and leaves the store's own
    // list as it is.
    std::vector<const Habit*> live;
    for (const Habit& habit : *state.habits) {
        if (!habit.deletedAt) {
            live.push_back(&habit);
        }
    }
    // Must be stable: a plain partition could shuffle the store order within each group.
    std::stable_partition(live.begin(), live.end(), [](const Habit* h) { return h->active; });

    QList<HabitCardValue> cards;
    const auto& logs = *state.habitLogs;
    for (const Habit* habit : live) {
        HabitCardValue card;
        card.habit = habitValue(*habit, state);
        card.active = habit->active;
        card.nudge = habitNudgeOf(habitStatus(*habit, logs, state.today));
        card.daysKept = habitMonthStats(*habit, logs, state.today).daysKept;
        card.days = monthDays(*habit, logs, state.today);
        cards.append(card);
    }
    return cards;
}

} // namespace qm
