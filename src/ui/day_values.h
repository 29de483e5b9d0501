#pragma once
// Store records as the typed values QML reads (day_types.h), and the plan
// editor's drafts as plain maps: kind, projectId, habitId, taskId, label,
// anchored, anchorAt (0 = none), plannedStart, plannedMinutes, overflow, plus
// the display fields title, icon, colour, workKind (a WorkKind), nextStep,
// habitSentence, tinyVersion, taskTitle, taskDone. Drafts travel back to the
// store, so their stored texts (`kind`) stay texts.

#include "planning/block_draft.h"
#include "planning/block_timer.h"
#include "state/store_state.h"
#include "ui/day_types.h"

#include <QString>
#include <QVariantMap>
#include <string>

namespace qm {

QString toQString(const std::string& text);
QString toQString(const std::optional<std::string>& text);
std::optional<std::string> optionalText(const QVariant& value);

// Catalogue lookup in the shape the planning rules take.
std::string lookupText(const std::string& key,
                       const std::vector<std::pair<std::string, std::string>>& params);

BlockValue blockValue(const Block& block, const StoreState& state);
QVariantMap draftValue(const BlockDraft& draft, const StoreState& state);
BlockDraft draftFromValue(const QVariantMap& value);
void addTimerValues(BlockValue& block, const TimerView& view, bool isShort);
// The block without the timer values that move every second (countdown, progress,
// elapsed, remaining, overtime); the phase and the extension values stay.
BlockValue withoutClock(BlockValue block);
TaskValue taskValue(const Task& task, const StoreState& state, Instant now);
HabitValue habitValue(const Habit& habit, const StoreState& state);
ProjectValue projectValue(const Project& project);
PlanValue planValue(const DayPlan& plan);
FinishedValue finishedValue(const LastFinished& finished);

// "today", "tomorrow" or e.g. "Tue 15 Dec", for a task's due date.
QString dueText(const std::string& dueDate, const std::string& today);

} // namespace qm
