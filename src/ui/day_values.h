#pragma once
// Store records as the plain maps QML reads. Absent ids are "", absent
// instants and minutes are 0.
//
// block: id, kind, projectId, habitId, taskId, label, status, anchored,
//   plannedStart, plannedMinutes, actualStart, actualMinutes, shownMinutes
//   (planned for planned/active blocks, actual for done/skipped), title, icon,
//   colour ("#RRGGBB" or a "--qm-*" token), workKind ("project" | "tasks" |
//   "task" | "habit" | "break"), nextStep (the project's), habitSentence,
//   tinyVersion, taskTitle, taskDone, isNext, isActive, extra.
// timer (merged into the running block's map): phase, remainingMs,
//   overtimeMs, elapsedMs, durationMs, progress, nextExtensionMs, canExtend,
//   capReached, short, remainingMinutes (rounded up), countdown ("12:34", or
//   "+0:05" at the bell).
// task: id, title, done, size, urgency (effective), dueDate, dueText, needsNudge.
// habit: id, name, icon, type, fixedTime, defaultMinutes, anchor, fullVersion,
//   tinyVersion, sentence, todayLog ("" | "full" | "tiny" | "skipped").
// project: id, name, icon, colour, nextStep, archived.

#include "planning/block_draft.h"
#include "planning/block_timer.h"
#include "state/store_state.h"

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

QVariantMap blockValue(const Block& block, const StoreState& state);
QVariantMap draftValue(const BlockDraft& draft, const StoreState& state);
BlockDraft draftFromValue(const QVariantMap& value);
void addTimerValues(QVariantMap& block, const TimerView& view, bool isShort);
QVariantMap taskValue(const Task& task, const StoreState& state, Instant now);
QVariantMap habitValue(const Habit& habit, const StoreState& state);
QVariantMap projectValue(const Project& project);

// "today", "tomorrow" or e.g. "Tue 15 Dec", for a task's due date.
QString dueText(const std::string& dueDate, const std::string& today);

} // namespace qm
