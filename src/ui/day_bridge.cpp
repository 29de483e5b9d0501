#include "ui/day_bridge.h"

#include "planning/block_order.h"
#include "planning/session_planner.h"
#include "planning/tasks.h"
#include "state/application_store.h"
#include "model/settings.h"
#include "ui/action_guard.h"
#include "ui/app_controller.h"
#include "ui/day_values.h"

#include <QJsonDocument>
#include <QQmlEngine>

namespace qm {
namespace {

template <typename T>
void assign(T& field, T value, DayBridge* bridge, void (DayBridge::*signal)()) {
    if (field != value) {
        field = std::move(value);
        emit(bridge->*signal)();
    }
}

QVariantList taskValues(const std::vector<Task>& tasks, const StoreState& state, Instant now) {
    QVariantList values;
    for (const Task& task : tasks) {
        values.append(taskValue(task, state, now));
    }
    return values;
}

} // namespace

DayBridge::DayBridge(App* app, QObject* parent) : QObject(parent), app_(app) {
    tick_.setInterval(1000);
    connect(&tick_, &QTimer::timeout, this, &DayBridge::readClock);
    if (app_) {
        connect(app_, &App::statusChanged, this, &DayBridge::follow);
        connect(ActionFailures::of(app_), &ActionFailures::failed, this, &DayBridge::showFailure);
    }
    follow();
}

DayBridge::~DayBridge() {
    if (followed_ && store() == followed_ && stopListening_) {
        stopListening_();
    }
}

DayBridge* DayBridge::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine) {
    return new DayBridge(App::create(qmlEngine, jsEngine));
}

ApplicationStore* DayBridge::store() const {
    return app_ && app_->status() == QLatin1String("ready") ? app_->store() : nullptr;
}

// Reload makes a new store; the old one takes its listener with it.
void DayBridge::follow() {
    ApplicationStore* current = store();
    if (current != followed_) {
        followed_ = current;
        stopListening_ = nullptr;
        if (current) {
            stopListening_ = current->addListener([this] { readStore(); });
        }
    }
    readStore();
}

void DayBridge::refresh() {
    readStore();
}

void DayBridge::readStore() {
    runLogged("read the day", [this] { readStoreValues(); });
}

void DayBridge::readStoreValues() {
    const ApplicationStore* s = store();
    assign(ready_, s != nullptr, this, &DayBridge::readyChanged);
    if (!s) {
        tick_.stop();
        return;
    }
    const StoreState& state = s->state();
    const Instant now = s->now();

    QVariantMap plan;
    if (state.plan) {
        QStringList focus;
        for (const std::string& id : state.plan->focusProjectIds) {
            focus.append(toQString(id));
        }
        plan = {
            {QStringLiteral("id"), toQString(state.plan->id)},
            {QStringLiteral("energyLevel"), toQString(state.plan->energyLevel)},
            {QStringLiteral("focusProjectIds"), focus},
            {QStringLiteral("sessionStartedAt"),
             static_cast<double>(state.plan->sessionStartedAt.value_or(0))},
            {QStringLiteral("sessionMinutes"),
             static_cast<double>(state.plan->sessionMinutes.value_or(0))},
            {QStringLiteral("reflection"), toQString(state.plan->reflection)},
        };
    }
    if (today_ != toQString(state.today) || plan_ != plan) {
        today_ = toQString(state.today);
        plan_ = plan;
        emit planChanged();
    }

    const std::vector<Block> ordered = orderedBlocks(*state.blocks);
    const std::optional<Block> next = nextPlannedBlock(*state.blocks);
    const bool marksNext = !state.active;
    const std::optional<Instant> end = sessionEnd(state.plan.get());
    const Instant sessionStarted = state.plan ? state.plan->sessionStartedAt.value_or(0) : 0;
    QVariantList blocks;
    QVariantList sessionBlocks;
    QVariantMap nextBlock;
    for (const Block& block : ordered) {
        QVariantMap value = blockValue(block, state);
        const bool isNext = next && block.id == next->id;
        value.insert(QStringLiteral("isNext"), isNext && marksNext);
        if (isNext) {
            nextBlock = value;
        }
        blocks.append(value);
        const bool inSession = block.status == "planned" || block.status == "active" ||
                               (block.actualStart && *block.actualStart >= sessionStarted);
        if (inSession) {
            value.insert(QStringLiteral("extra"), isExtraBlock(block, end));
            sessionBlocks.append(value);
        }
    }
    if (blocks_ != blocks || sessionBlocks_ != sessionBlocks || nextBlock_ != nextBlock) {
        blocks_ = blocks;
        sessionBlocks_ = sessionBlocks;
        nextBlock_ = nextBlock;
        emit blocksChanged();
    }

    QVariantMap lastFinished;
    if (state.lastFinished) {
        lastFinished = {
            {QStringLiteral("blockId"), toQString(state.lastFinished->blockId)},
            {QStringLiteral("kind"), toQString(state.lastFinished->kind)},
            {QStringLiteral("projectId"), toQString(state.lastFinished->projectId)},
            {QStringLiteral("habitId"), toQString(state.lastFinished->habitId)},
            {QStringLiteral("minutes"), static_cast<double>(state.lastFinished->minutes)},
            {QStringLiteral("status"), toQString(state.lastFinished->status)},
        };
    }
    assign(lastFinished_, lastFinished, this, &DayBridge::lastFinishedChanged);
    assign(sessionPromptOpen_, state.sessionPromptOpen, this, &DayBridge::promptChanged);
    assign(awayGapMs_, static_cast<double>(state.awayGapMs), this, &DayBridge::awayChanged);

    QVariantMap dayClose{{QStringLiteral("closedToday"), state.dayClose->closedToday},
                         {QStringLiteral("startWith"), toQString(state.dayClose->startWith)}};
    QVariantMap startWith;
    QVariantList projects;
    QVariantList activeProjects;
    for (const Project& project : *state.projects) {
        if (project.deletedAt) {
            continue;
        }
        const QVariantMap value = projectValue(project);
        projects.append(value);
        if (project.status == "active") {
            activeProjects.append(value);
            if (state.dayClose->startWith && *state.dayClose->startWith == project.id) {
                startWith = value;
            }
        }
    }
    if (dayClose_ != dayClose || startWithProject_ != startWith) {
        dayClose_ = dayClose;
        startWithProject_ = startWith;
        emit dayCloseChanged();
    }
    if (projects_ != projects || activeProjects_ != activeProjects) {
        projects_ = projects;
        activeProjects_ = activeProjects;
        emit projectsChanged();
    }

    QVariantList habits;
    for (const Habit& habit : *state.habits) {
        if (habit.active && !habit.deletedAt) {
            habits.append(habitValue(habit, state));
        }
    }
    assign(habits_, habits, this, &DayBridge::habitsChanged);

    const TaskGroups groups = groupTasksByUrgency(*state.tasks, state.today);
    std::vector<Task> done;
    std::vector<Task> quickDone;
    const Instant todayStart = dayStart(state.today);
    for (const Task& task : *state.tasks) {
        if (task.done && !task.projectId && !task.deletedAt) {
            done.push_back(task);
            if (taskSize(task) == "quick" && task.doneAt.value_or(0) >= todayStart) {
                quickDone.push_back(task);
            }
        }
    }
    const QVariantList todayTasks = taskValues(groups.today, state, now);
    const QVariantList soonTasks = taskValues(groups.soon, state, now);
    const QVariantList laterTasks = taskValues(groups.later, state, now);
    const QVariantList doneTasks = taskValues(done, state, now);
    const QVariantList quickDue =
        taskValues(qm::quickTasksDue(*state.tasks, state.today), state, now);
    const QVariantList quickDoneValues = taskValues(quickDone, state, now);
    if (todayTasks_ != todayTasks || soonTasks_ != soonTasks || laterTasks_ != laterTasks ||
        doneTasks_ != doneTasks || quickTasksDue_ != quickDue ||
        quickTasksDone_ != quickDoneValues) {
        todayTasks_ = todayTasks;
        soonTasks_ = soonTasks;
        laterTasks_ = laterTasks;
        doneTasks_ = doneTasks;
        quickTasksDue_ = quickDue;
        quickTasksDone_ = quickDoneValues;
        emit tasksChanged();
    }

    assign(parkingOpen_, static_cast<int>(state.parkingOpen), this, &DayBridge::parkingChanged);
    const QVariantMap settings =
        QJsonDocument::fromJson(QByteArray::fromStdString(settingsToJson(*state.settings).dump()))
            .toVariant()
            .toMap();
    assign(settings_, settings, this, &DayBridge::settingsChanged);

    readClock();
    if (!tick_.isActive()) {
        tick_.start();
    }
}

void DayBridge::readClock() {
    runLogged("read the clock", [this] { readClockValues(); });
}

void DayBridge::readClockValues() {
    const ApplicationStore* s = store();
    if (!s) {
        return;
    }
    const StoreState& state = s->state();
    const Instant now = s->now();
    assign(now_, static_cast<double>(now), this, &DayBridge::nowChanged);
    QVariantMap active;
    if (state.active) {
        active = blockValue(state.active->block, state);
        active.insert(QStringLiteral("isActive"), true);
        addTimerValues(active, currentTimerView(state, now),
                       state.active->timer.isShort.value_or(false));
    }
    assign(active_, active, this, &DayBridge::activeChanged);
    const bool live = s->sessionLive(now);
    const bool afterHours = state.plan && now >= workEndToday(state);
    if (live != sessionLive_ || afterHours != afterHours_) {
        sessionLive_ = live;
        afterHours_ = afterHours;
        emit clockValuesChanged();
    }
}

} // namespace qm
