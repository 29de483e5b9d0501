/*
 * Converts store records into the values QML reads, and plan drafts in both directions. Blocks and
 * drafts share `displayOf`, which resolves their project, habit and task in the store state, so a
 * draft looks like the block it would become. A running block is built in two steps: `blockValue`
 * fills what the store knows, then `addTimerValues` lays the timer's view over it. `withoutClock`
 * removes the ticking part again, for readers that should not change every second. Absent
 * optionals become empty texts or 0 on the way out, and `draftFromValue` turns those back into
 * absent ones.
 */
#include "ui/day_values.h"

#include "model/time.h"
#include "planning/block_display.h"
#include "planning/habits.h"
#include "planning/tasks.h"
#include "ui/messages.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace qm {
namespace {

// The pointer leads into `items`, so it holds only while that vector is unchanged. An absent id
// and an id with no match both give null, which callers must check.
template <typename T>
const T* findById(const std::vector<T>& items, const std::optional<std::string>& id) {
    if (!id) {
        return nullptr;
    }
    const auto it =
        std::find_if(items.begin(), items.end(), [&](const T& item) { return item.id == *id; });
    return it == items.end() ? nullptr : &*it;
}

// How blocks and drafts look and what they are about.
struct Display {
    QString title;
    QString icon;
    QString colour;
    WorkKind::Value workKind = WorkKind::None;
    QString nextStep;
    QString habitSentence;
    QString tinyVersion;
    QString taskTitle;
    bool taskDone = false;
};

// Expects the state's project, habit and task lists to be set, since they are dereferenced
// unchecked. A block that names a deleted or unknown record still gets a display; the texts taken
// from that record stay empty.
Display displayOf(const Block& block, const StoreState& state) {
    const BlockDisplayContext context{*state.projects, *state.habits, *state.tasks};
    const BlockDisplay display = blockDisplay(block, context, lookupText);
    const Project* project = findById(*state.projects, block.projectId);
    const Habit* habit = findById(*state.habits, block.habitId);
    const Task* task = findById(*state.tasks, block.taskId);
    // The values are matched to `Display`'s fields by position, so both orders must change
    // together. The next step is tied to the work kind, so a habit block that carries a project id
    // shows none.
    return {
        toQString(display.title),
        toQString(display.icon),
        toQString(display.colour),
        workKindOf(block.kind, block.taskId.has_value(), block.label),
        project && blockKindOf(block.kind) == BlockKind::Work ? toQString(project->nextStep)
                                                              : QString(),
        habit ? toQString(habitSentence(*habit, lookupText)) : QString(),
        habit ? toQString(habit->tinyVersion) : QString(),
        task ? toQString(task->title) : QString(),
        task && task->done,
    };
}

void addDisplay(QVariantMap& value, const Display& display) {
    value.insert(QStringLiteral("title"), display.title);
    value.insert(QStringLiteral("icon"), display.icon);
    value.insert(QStringLiteral("colour"), display.colour);
    // Stored as a plain int, which QML can compare with `WorkKind` values.
    value.insert(QStringLiteral("workKind"), static_cast<int>(display.workKind));
    value.insert(QStringLiteral("nextStep"), display.nextStep);
    value.insert(QStringLiteral("habitSentence"), display.habitSentence);
    value.insert(QStringLiteral("tinyVersion"), display.tinyVersion);
    value.insert(QStringLiteral("taskTitle"), display.taskTitle);
    value.insert(QStringLiteral("taskDone"), display.taskDone);
}

} // namespace

QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

QString toQString(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

// An absent key, a null and an empty text all mean "none", so an empty id from QML never reaches a
// draft as a real id.
std::optional<std::string> optionalText(const QVariant& value) {
    const QString text = value.toString();
    if (!value.isValid() || value.isNull() || text.isEmpty()) {
        return std::nullopt;
    }
    return text.toStdString();
}

// Has the shape `blockDisplay` and `habitSentence` take as their text lookup, which keeps those
// two apart from `tr`. If a parameter name is repeated, the later value wins.
std::string lookupText(const std::string& key,
                       const std::vector<std::pair<std::string, std::string>>& params) {
    MessageParams values;
    for (const auto& [name, value] : params) {
        values[name] = value;
    }
    return tr(key, values);
}

// Leaves the timer fields, `isNext` and `extra` at their defaults, as they depend on more than the
// block and its records.
BlockValue blockValue(const Block& block, const StoreState& state) {
    BlockValue value;
    value.id = toQString(block.id);
    value.kind = blockKindOf(block.kind);
    value.projectId = toQString(block.projectId);
    value.habitId = toQString(block.habitId);
    value.taskId = toQString(block.taskId);
    value.label = toQString(block.label);
    value.status = blockStatusOf(block.status);
    value.anchored = block.anchored;
    // QML numbers are doubles; milliseconds since the epoch are far below 2^53, so they stay
    // exact.
    value.plannedStart = static_cast<double>(block.plannedStart);
    value.plannedMinutes = static_cast<double>(block.plannedMinutes);
    value.actualStart = static_cast<double>(block.actualStart.value_or(0));
    value.actualMinutes = static_cast<double>(block.actualMinutes.value_or(0));
    // A block planned for 50 minutes and done after 35 shows 50 while active and 35 afterwards.
    // One skipped without actual minutes shows 0.
    const bool finished = value.status == BlockStatus::Done || value.status == BlockStatus::Skipped;
    value.shownMinutes =
        static_cast<double>(finished ? block.actualMinutes.value_or(0) : block.plannedMinutes);
    value.isActive = value.status == BlockStatus::Active;
    const Display display = displayOf(block, state);
    value.title = display.title;
    value.icon = display.icon;
    value.colour = display.colour;
    value.workKind = display.workKind;
    value.nextStep = display.nextStep;
    value.habitSentence = display.habitSentence;
    value.tinyVersion = display.tinyVersion;
    value.taskTitle = display.taskTitle;
    value.taskDone = display.taskDone;
    return value;
}

// The kind goes out as its stored text, not as an enum, because `draftFromValue` reads it back
// that way.
QVariantMap draftValue(const BlockDraft& draft, const StoreState& state) {
    // A temporary block, filled only so that `displayOf` can serve drafts too; it has no id,
    // status or times and is not kept.
    Block block;
    block.kind = draft.kind;
    block.projectId = draft.projectId;
    block.habitId = draft.habitId;
    block.taskId = draft.taskId;
    block.label = draft.label;
    block.anchored = draft.anchored;
    QVariantMap value{
        {QStringLiteral("kind"), toQString(draft.kind)},
        {QStringLiteral("projectId"), toQString(draft.projectId)},
        {QStringLiteral("habitId"), toQString(draft.habitId)},
        {QStringLiteral("taskId"), toQString(draft.taskId)},
        {QStringLiteral("label"), toQString(draft.label)},
        {QStringLiteral("anchored"), draft.anchored},
        {QStringLiteral("anchorAt"), static_cast<double>(draft.anchorAt.value_or(0))},
        {QStringLiteral("plannedStart"), static_cast<double>(draft.plannedStart)},
        {QStringLiteral("plannedMinutes"), static_cast<double>(draft.plannedMinutes)},
        {QStringLiteral("overflow"), draft.overflow},
    };
    addDisplay(value, displayOf(block, state));
    return value;
}

// Reverses `draftValue` and ignores the display keys, so an edited title or colour has no effect.
// A map without a kind becomes a work draft; other missing keys give empty, 0 or false.
BlockDraft draftFromValue(const QVariantMap& value) {
    BlockDraft draft;
    draft.kind =
        value.value(QStringLiteral("kind"), QStringLiteral("work")).toString().toStdString();
    draft.projectId = optionalText(value.value(QStringLiteral("projectId")));
    draft.habitId = optionalText(value.value(QStringLiteral("habitId")));
    draft.taskId = optionalText(value.value(QStringLiteral("taskId")));
    draft.label = value.value(QStringLiteral("label")).toString().toStdString();
    draft.anchored = value.value(QStringLiteral("anchored")).toBool();
    const double anchorAt = value.value(QStringLiteral("anchorAt")).toDouble();
    // 0 is how `draftValue` writes "no anchor", so only a positive instant is set.
    if (anchorAt > 0) {
        draft.anchorAt = static_cast<Instant>(anchorAt);
    }
    draft.plannedStart =
        static_cast<Instant>(value.value(QStringLiteral("plannedStart")).toDouble());
    // Fractions are cut off, not rounded: 25.9 becomes 25.
    draft.plannedMinutes =
        static_cast<std::int64_t>(value.value(QStringLiteral("plannedMinutes")).toDouble());
    draft.overflow = value.value(QStringLiteral("overflow")).toBool();
    return draft;
}

// Overwrites the timer fields only, so the block must already hold its store values.
void addTimerValues(BlockValue& block, const TimerView& view, bool isShort) {
    block.phase = phaseOf(view.phase);
    block.phaseLabel = toQString(tr("focus.phase." + std::string(phaseName(view.phase))));
    block.remainingMs = static_cast<double>(view.remainingMs);
    block.overtimeMs = static_cast<double>(view.overtimeMs);
    block.elapsedMs = static_cast<double>(view.elapsedMs);
    block.durationMs = static_cast<double>(view.durationMs);
    block.progress = view.progress;
    block.nextExtensionMs = static_cast<double>(view.nextExtensionMs);
    block.canExtend = view.canExtend;
    block.capReached = view.capReached;
    block.isShort = isShort;
    // 61,000 ms left reads as 2 minutes, 60,000 as 1, and 1 ms still as 1; 0 appears only when
    // nothing is left.
    block.remainingMinutes = std::ceil(static_cast<double>(view.remainingMs) / 60000.0);
    // Past the bell the text counts up from the overtime; the other phases show the time left.
    block.countdown =
        view.phase == TimerPhase::bell
            ? QStringLiteral("+") + toQString(formatCountdown(static_cast<double>(view.overtimeMs)))
            : toQString(formatCountdown(static_cast<double>(view.remainingMs)));
}

// Works on its own copy. With these fields reset, values from two successive seconds compare
// equal, while a change of phase, duration or extension still shows as a difference.
BlockValue withoutClock(BlockValue block) {
    block.remainingMs = 0;
    block.overtimeMs = 0;
    block.elapsedMs = 0;
    block.progress = 0;
    block.remainingMinutes = 0;
    block.countdown.clear();
    return block;
}

// Both dates are compared as text, which matches calendar order only for zero-padded
// year-month-day. With today the 10th, a task due on the 8th also reads as due today, one for the
// 11th as tomorrow, and the 14th gets a written date.
QString dueText(const std::string& dueDate, const std::string& today) {
    if (dueDate <= today) {
        return toQString(tr("tasks.dueToday"));
    }
    if (dueDate == addDays(today, 1)) {
        return toQString(tr("tasks.dueTomorrow"));
    }
    const QDate date = QDate::fromString(toQString(dueDate), Qt::ISODate);
    // The locale is fixed, so day and month names stay English whatever the system language is.
    return QLocale(QLocale::English).toString(date, QStringLiteral("ddd d MMM"));
}

TaskValue taskValue(const Task& task, const StoreState& state, Instant now) {
    TaskValue value;
    value.id = toQString(task.id);
    value.title = toQString(task.title);
    value.done = task.done;
    value.size = taskSizeOf(taskSize(task));
    // The urgency depends on today's date, so the same task can yield another value after midnight
    // without being edited.
    value.urgency = urgencyOf(effectiveUrgency(task, state.today));
    value.dueDate = toQString(task.dueDate);
    value.dueText = task.dueDate ? dueText(*task.dueDate, state.today) : QString();
    value.needsNudge = needsNudge(task, now, state.settings->taskNudgeDays, state.today);
    return value;
}

HabitValue habitValue(const Habit& habit, const StoreState& state) {
    HabitValue value;
    // Runs through the whole list without stopping, so with several live logs for today the last
    // one wins. Deleted logs are skipped, which returns a cleared habit to `None`.
    for (const HabitLog& log : *state.habitLogs) {
        if (log.habitId == habit.id && log.date == state.today && !log.deletedAt) {
            value.todayLog = habitResultOf(log.result);
        }
    }
    value.id = toQString(habit.id);
    value.name = toQString(habit.name);
    value.icon = toQString(habit.icon);
    value.type = habitTypeOf(habit.type);
    value.fixedTime = toQString(habit.fixedTime);
    value.defaultMinutes = static_cast<double>(habit.defaultMinutes);
    value.anchor = toQString(habit.anchor);
    value.fullVersion = toQString(habit.fullVersion);
    value.tinyVersion = toQString(habit.tinyVersion);
    value.sentence = toQString(habitSentence(habit, lookupText));
    return value;
}

// Filled by position, so the order must follow the fields of `ProjectValue`. A status other than
// "archived" counts as not archived.
ProjectValue projectValue(const Project& project) {
    return {
        toQString(project.id),     toQString(project.name),     toQString(project.icon),
        toQString(project.colour), toQString(project.nextStep), project.status == "archived",
    };
}

PlanValue planValue(const DayPlan& plan) {
    PlanValue value;
    value.id = toQString(plan.id);
    value.energyLevel = toQString(plan.energyLevel);
    for (const std::string& id : plan.focusProjectIds) {
        value.focusProjectIds.append(toQString(id));
    }
    // A plan can exist without a session; both numbers are then 0.
    value.sessionStartedAt = static_cast<double>(plan.sessionStartedAt.value_or(0));
    value.sessionMinutes = static_cast<double>(plan.sessionMinutes.value_or(0));
    value.reflection = toQString(plan.reflection);
    return value;
}

// Carries ids only, with no title or colour, so it needs no store state.
FinishedValue finishedValue(const LastFinished& finished) {
    FinishedValue value;
    value.blockId = toQString(finished.blockId);
    value.kind = blockKindOf(finished.kind);
    value.projectId = toQString(finished.projectId);
    value.habitId = toQString(finished.habitId);
    value.minutes = static_cast<double>(finished.minutes);
    value.status = blockStatusOf(finished.status);
    return value;
}

} // namespace qm
