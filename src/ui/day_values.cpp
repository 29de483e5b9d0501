#include "ui/day_values.h"

#include "planning/block_display.h"
#include "planning/habits.h"
#include "planning/tasks.h"
#include "model/time.h"
#include "ui/messages.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace qm {
namespace {

template <typename T>
const T* findById(const std::vector<T>& items, const std::optional<std::string>& id) {
    if (!id) {
        return nullptr;
    }
    const auto it =
        std::find_if(items.begin(), items.end(), [&](const T& item) { return item.id == *id; });
    return it == items.end() ? nullptr : &*it;
}

QString workKindOf(const std::string& kind, const std::optional<std::string>& taskId,
                   const std::string& label) {
    if (kind != "work") {
        return QString::fromStdString(kind);
    }
    if (taskId) {
        return QStringLiteral("task");
    }
    return label == tasksLabel ? QStringLiteral("tasks") : QStringLiteral("project");
}

// What blocks and drafts share: how they look and what they are about.
void addDisplay(QVariantMap& value, const Block& block, const StoreState& state) {
    const BlockDisplayContext context{*state.projects, *state.habits, *state.tasks};
    const BlockDisplay display = blockDisplay(block, context, lookupText);
    value.insert(QStringLiteral("title"), toQString(display.title));
    value.insert(QStringLiteral("icon"), toQString(display.icon));
    value.insert(QStringLiteral("colour"), toQString(display.colour));
    value.insert(QStringLiteral("workKind"), workKindOf(block.kind, block.taskId, block.label));
    const Project* project = findById(*state.projects, block.projectId);
    value.insert(QStringLiteral("nextStep"),
                 project && block.kind == "work" ? toQString(project->nextStep) : QString());
    const Habit* habit = findById(*state.habits, block.habitId);
    value.insert(QStringLiteral("habitSentence"),
                 habit ? toQString(habitSentence(*habit, lookupText)) : QString());
    value.insert(QStringLiteral("tinyVersion"), habit ? toQString(habit->tinyVersion) : QString());
    const Task* task = findById(*state.tasks, block.taskId);
    value.insert(QStringLiteral("taskTitle"), task ? toQString(task->title) : QString());
    value.insert(QStringLiteral("taskDone"), task && task->done);
}

} // namespace

QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

QString toQString(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

std::optional<std::string> optionalText(const QVariant& value) {
    const QString text = value.toString();
    if (!value.isValid() || value.isNull() || text.isEmpty()) {
        return std::nullopt;
    }
    return text.toStdString();
}

std::string lookupText(const std::string& key,
                       const std::vector<std::pair<std::string, std::string>>& params) {
    MessageParams values;
    for (const auto& [name, value] : params) {
        values[name] = value;
    }
    return tr(key, values);
}

QVariantMap blockValue(const Block& block, const StoreState& state) {
    const bool finished = block.status == "done" || block.status == "skipped";
    QVariantMap value{
        {QStringLiteral("id"), toQString(block.id)},
        {QStringLiteral("kind"), toQString(block.kind)},
        {QStringLiteral("projectId"), toQString(block.projectId)},
        {QStringLiteral("habitId"), toQString(block.habitId)},
        {QStringLiteral("taskId"), toQString(block.taskId)},
        {QStringLiteral("label"), toQString(block.label)},
        {QStringLiteral("status"), toQString(block.status)},
        {QStringLiteral("anchored"), block.anchored},
        {QStringLiteral("plannedStart"), static_cast<double>(block.plannedStart)},
        {QStringLiteral("plannedMinutes"), static_cast<double>(block.plannedMinutes)},
        {QStringLiteral("actualStart"), static_cast<double>(block.actualStart.value_or(0))},
        {QStringLiteral("actualMinutes"), static_cast<double>(block.actualMinutes.value_or(0))},
        {QStringLiteral("shownMinutes"),
         static_cast<double>(finished ? block.actualMinutes.value_or(0) : block.plannedMinutes)},
        {QStringLiteral("isNext"), false},
        {QStringLiteral("isActive"), block.status == "active"},
        {QStringLiteral("extra"), false},
    };
    addDisplay(value, block, state);
    return value;
}

QVariantMap draftValue(const BlockDraft& draft, const StoreState& state) {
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
    addDisplay(value, block, state);
    return value;
}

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
    if (anchorAt > 0) {
        draft.anchorAt = static_cast<Instant>(anchorAt);
    }
    draft.plannedStart =
        static_cast<Instant>(value.value(QStringLiteral("plannedStart")).toDouble());
    draft.plannedMinutes =
        static_cast<std::int64_t>(value.value(QStringLiteral("plannedMinutes")).toDouble());
    draft.overflow = value.value(QStringLiteral("overflow")).toBool();
    return draft;
}

void addTimerValues(QVariantMap& block, const TimerView& view, bool isShort) {
    const bool bell = view.phase == TimerPhase::bell;
    block.insert(QStringLiteral("phase"), toQString(std::string(phaseName(view.phase))));
    block.insert(QStringLiteral("remainingMs"), static_cast<double>(view.remainingMs));
    block.insert(QStringLiteral("overtimeMs"), static_cast<double>(view.overtimeMs));
    block.insert(QStringLiteral("elapsedMs"), static_cast<double>(view.elapsedMs));
    block.insert(QStringLiteral("durationMs"), static_cast<double>(view.durationMs));
    block.insert(QStringLiteral("progress"), view.progress);
    block.insert(QStringLiteral("nextExtensionMs"), static_cast<double>(view.nextExtensionMs));
    block.insert(QStringLiteral("canExtend"), view.canExtend);
    block.insert(QStringLiteral("capReached"), view.capReached);
    block.insert(QStringLiteral("short"), isShort);
    block.insert(QStringLiteral("remainingMinutes"),
                 std::ceil(static_cast<double>(view.remainingMs) / 60000.0));
    block.insert(QStringLiteral("countdown"),
                 bell ? QStringLiteral("+") +
                            toQString(formatCountdown(static_cast<double>(view.overtimeMs)))
                      : toQString(formatCountdown(static_cast<double>(view.remainingMs))));
}

QString dueText(const std::string& dueDate, const std::string& today) {
    if (dueDate <= today) {
        return toQString(tr("tasks.dueToday"));
    }
    if (dueDate == addDays(today, 1)) {
        return toQString(tr("tasks.dueTomorrow"));
    }
    const QDate date = QDate::fromString(toQString(dueDate), Qt::ISODate);
    return QLocale(QLocale::English).toString(date, QStringLiteral("ddd d MMM"));
}

QVariantMap taskValue(const Task& task, const StoreState& state, Instant now) {
    return {
        {QStringLiteral("id"), toQString(task.id)},
        {QStringLiteral("title"), toQString(task.title)},
        {QStringLiteral("done"), task.done},
        {QStringLiteral("size"), toQString(taskSize(task))},
        {QStringLiteral("urgency"), toQString(effectiveUrgency(task, state.today))},
        {QStringLiteral("dueDate"), toQString(task.dueDate)},
        {QStringLiteral("dueText"), task.dueDate ? dueText(*task.dueDate, state.today) : QString()},
        {QStringLiteral("needsNudge"),
         needsNudge(task, now, state.settings->taskNudgeDays, state.today)},
    };
}

QVariantMap habitValue(const Habit& habit, const StoreState& state) {
    QString todayLog;
    for (const HabitLog& log : *state.habitLogs) {
        if (log.habitId == habit.id && log.date == state.today && !log.deletedAt) {
            todayLog = toQString(log.result);
        }
    }
    return {
        {QStringLiteral("id"), toQString(habit.id)},
        {QStringLiteral("name"), toQString(habit.name)},
        {QStringLiteral("icon"), toQString(habit.icon)},
        {QStringLiteral("type"), toQString(habit.type)},
        {QStringLiteral("fixedTime"), toQString(habit.fixedTime)},
        {QStringLiteral("defaultMinutes"), static_cast<double>(habit.defaultMinutes)},
        {QStringLiteral("anchor"), toQString(habit.anchor)},
        {QStringLiteral("fullVersion"), toQString(habit.fullVersion)},
        {QStringLiteral("tinyVersion"), toQString(habit.tinyVersion)},
        {QStringLiteral("sentence"), toQString(habitSentence(habit, lookupText))},
        {QStringLiteral("todayLog"), todayLog},
    };
}

QVariantMap projectValue(const Project& project) {
    return {
        {QStringLiteral("id"), toQString(project.id)},
        {QStringLiteral("name"), toQString(project.name)},
        {QStringLiteral("icon"), toQString(project.icon)},
        {QStringLiteral("colour"), toQString(project.colour)},
        {QStringLiteral("nextStep"), toQString(project.nextStep)},
        {QStringLiteral("archived"), project.status == "archived"},
    };
}

} // namespace qm
