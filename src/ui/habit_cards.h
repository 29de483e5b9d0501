#pragma once
// The Habits screen's cards from the store: live habits, active ones first and paused ones
// after, each group in store order, read on the store's today.

#include "planning/habits.h"
#include "state/store_state.h"
#include "ui/habit_card_types.h"

#include <QList>

namespace qm {

HabitNudge::Value habitNudgeOf(HabitStatus status);

// One entry per day of today's month; `today` is a day key.
QList<MonthDayValue> monthDays(const Habit& habit, const std::vector<HabitLog>& logs,
                               const std::string& today);

QList<HabitCardValue> habitCards(const StoreState& state);

} // namespace qm
