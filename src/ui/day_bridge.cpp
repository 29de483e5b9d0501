/*
 * Copies the store's state into cached values for QML and announces a group of them only when it
 * differs from the last read. A store change runs the full read through readStore, while each tick
 * of the timer re-reads only what depends on the time. Both paths end in readClockValues, which
 * lays the timer's values over a copy of the running block built at the last full read. They also
 * share quietSinceTick_, which a full read or a router change clears and a tick sets, to tell
 * whether the next frame shows nothing but the clock moving.
 */
#include "ui/day_bridge.h"

#include "planning/block_order.h"
#include "planning/session_planner.h"
#include "planning/tasks.h"
#include "state/application_store.h"
#include "ui/action_guard.h"
#include "ui/app_controller.h"
#include "ui/day_values.h"

#include <QQmlEngine>
#include <algorithm>

namespace qm {
namespace {

// The field is written before the signal goes out, so a slot that reads the property back gets the
// new value. T is deduced from both the field and the value, so callers cast where the store's
// type differs, as with awayGapMs and parkingOpen.
template <typename T>
void assign(T& field, T value, DayBridge* bridge, void (DayBridge::*signal)()) {
    if (field != value) {
        field = std::move(value);
        emit(bridge->*signal)();
    }
}

QList<TaskValue> taskValues(const std::vector<Task>& tasks, const StoreState& state, Instant now) {
    QList<TaskValue> values;
    for (const Task& task : tasks) {
        values.append(taskValue(task, state, now));
    }
    return values;
}

} // namespace

DayBridge::DayBridge(App* app, QObject* parent)
    : QObject(parent), app_(app), follower_([this] { readStore(); }, [this] { readStore(); }) {
    connect(&tick_, &SecondTick::timeout, this, &DayBridge::tickClock);
    if (app_) {
        connect(app_, &App::mainShownChanged, this, &DayBridge::followShown);
        connect(app_->router(), &Router::changed, this, &DayBridge::notOnlyTheClock);
        connect(ActionFailures::of(app_), &ActionFailures::failed, this, &DayBridge::showFailure);
    }
    follower_.follow(app_);
}

DayBridge::~DayBridge() = default;

DayBridge* DayBridge::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine) {
    // The app is the instance the program made, but each call makes a new bridge without a parent;
    // the QML engine owns the singleton it gets from create.
    return new DayBridge(App::create(qmlEngine, jsEngine));
}

ApplicationStore* DayBridge::store() const {
    return follower_.store();
}

QStringList DayBridge::habitIds() const {
    QStringList ids;
    for (const HabitValue& habit : habits_) {
        ids.append(habit.id);
    }
    return ids;
}

HabitValue DayBridge::habitById(const QString& id) const {
    const auto it = std::find_if(habits_.begin(), habits_.end(),
                                 [&](const HabitValue& habit) { return habit.id == id; });
    return it == habits_.end() ? HabitValue() : *it;
}

ProjectValue DayBridge::activeProjectById(const QString& id) const {
    const auto it = std::find_if(activeProjects_.begin(), activeProjects_.end(),
                                 [&](const ProjectValue& project) { return project.id == id; });
    return it == activeProjects_.end() ? ProjectValue() : *it;
}

void DayBridge::refresh() {
    readStore();
}

void DayBridge::readStore() {
    runLogged("read the day", [this] { readStoreValues(); });
}

// The groups are read and announced one after another, so a throw halfway leaves the earlier ones
// new and the later ones old. If readHabits throws, for example, plan, blocks and projects are
// current while tasks and settings keep their last values.
void DayBridge::readStoreValues() {
    notOnlyTheClock();
    const ApplicationStore* s = store();
    // Without a store only ready changes and the tick stops; the other groups keep what they last
    // held.
    assign(ready_, s != nullptr, this, &DayBridge::readyChanged);
    if (!s) {
        tick_.stop();
        return;
    }
    const StoreState& state = s->state();
    // Must come before readClock, which would otherwise go on using the running block as it was
    // before this store change.
    activeFromStore_.reset();
    readPlan(state);
    readBlocks(state);
    readSession(state);
    readProjects(state);
    readHabits(state);
    readTasks(state, s->now());
    readSettings(state);
    // readClock catches and logs by itself, so a failure there still lets the tick start below.
    readClock();
    if (!tick_.isActive() && shown()) {
        tick_.start();
    }
}

bool DayBridge::shown() const {
    // With no app there is no window state to ask, so the bridge counts as shown and keeps
    // ticking.
    return !app_ || app_->mainShown();
}

// A hidden window's screens need no clock; shown again, they catch up at once.
void DayBridge::followShown() {
    if (!shown()) {
        tick_.stop();
        return;
    }
    // Store changes are read while the window is hidden too, so only the clock's values are behind
    // here.
    if (store() && !tick_.isActive()) {
        readClock();
        tick_.start();
    }
}

void DayBridge::readPlan(const StoreState& state) {
    const QString today = toQString(state.today);
    const PlanValue plan = state.plan ? planValue(*state.plan) : PlanValue();
    // The date is compared along with the plan, so a new day is announced even when there is no
    // plan before or after it.
    if (today_ != today || plan_ != plan) {
        today_ = today;
        plan_ = plan;
        emit planChanged();
    }
}

void DayBridge::readBlocks(const StoreState& state) {
    const std::optional<Block> next = nextPlannedBlock(*state.blocks);
    // The next block is flagged only while nothing runs; nextBlock_ is filled either way.
    const bool marksNext = !state.active;
    const std::optional<Instant> end = sessionEnd(state.plan.get());
    // Without a plan or a session start this is 0, which lets in blocks started at any time since
    // the epoch.
    const Instant sessionStarted = state.plan ? state.plan->sessionStartedAt.value_or(0) : 0;
    QList<BlockValue> blocks;
    QList<BlockValue> planned;
    QList<BlockValue> sessionBlocks;
    BlockValue nextBlock;
    for (const Block& block : orderedBlocks(*state.blocks)) {
        BlockValue value = blockValue(block, state);
        const bool isNext = next && block.id == next->id;
        value.isNext = isNext && marksNext;
        if (isNext) {
            nextBlock = value;
        }
        blocks.append(value);
        const bool open =
            value.status == BlockStatus::Planned || value.status == BlockStatus::Active;
        if (value.status == BlockStatus::Planned) {
            planned.append(value);
        }
        // With a session started at 1000, a finished block begun at 900 is left out and one begun
        // at 1000 stays. A planned or active block stays whatever its start.
        if (open || (block.actualStart && *block.actualStart >= sessionStarted)) {
            // Set after the copies above were taken, so only the session list carries the extra
            // flag.
            value.extra = isExtraBlock(block, end);
            sessionBlocks.append(value);
        }
    }
    // The planned list needs no comparison of its own, being the blocks filtered by status. The
    // session list does, because the session's start or end can move while the blocks stay the
    // same.
    if (blocks_ != blocks || sessionBlocks_ != sessionBlocks || nextBlock_ != nextBlock) {
        blocks_ = blocks;
        plannedBlocks_ = planned;
        sessionBlocks_ = sessionBlocks;
        nextBlock_ = nextBlock;
        emit blocksChanged();
    }
}

// The moment between blocks, the session prompt and the away gap.
void DayBridge::readSession(const StoreState& state) {
    assign(lastFinished_, state.lastFinished ? finishedValue(*state.lastFinished) : FinishedValue(),
           this, &DayBridge::lastFinishedChanged);
    assign(sessionPromptOpen_, state.sessionPromptOpen, this, &DayBridge::promptChanged);
    assign(awayGapMs_, static_cast<double>(state.awayGapMs), this, &DayBridge::awayChanged);
    assign(parkingOpen_, static_cast<int>(state.parkingOpen), this, &DayBridge::parkingChanged);
}

// Projects and the evening's close, which names one of them.
void DayBridge::readProjects(const StoreState& state) {
    const DayCloseValue dayClose{state.dayClose->closedToday, toQString(state.dayClose->startWith)};
    ProjectValue startWith;
    QList<ProjectValue> projects;
    QList<ProjectValue> activeProjects;
    for (const Project& project : *state.projects) {
        if (project.deletedAt) {
            continue;
        }
        const ProjectValue value = projectValue(project);
        projects.append(value);
        // Archived projects stay in the full list. Since the starting project is looked up only
        // among active ones, one archived overnight leaves startWith empty although dayClose still
        // names its id.
        if (project.status == "active") {
            activeProjects.append(value);
            if (state.dayClose->startWith && *state.dayClose->startWith == project.id) {
                startWith = value;
            }
        }
    }
    // Both are compared because renaming the project changes its value but not the id in dayClose.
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
}

void DayBridge::readHabits(const StoreState& state) {
    QList<HabitValue> habits;
    for (const Habit& habit : *state.habits) {
        if (habit.active && !habit.deletedAt) {
            habits.append(habitValue(habit, state));
        }
    }
    assign(habits_, habits, this, &DayBridge::habitsChanged);
}

void DayBridge::readTasks(const StoreState& state, Instant now) {
    const TaskGroups groups = groupTasksByUrgency(*state.tasks, state.today);
    std::vector<Task> done;
    std::vector<Task> quickDone;
    const Instant todayStart = dayStart(state.today);
    for (const Task& task : *state.tasks) {
        if (task.done && !task.projectId && !task.deletedAt) {
            done.push_back(task);
            // A done task without a doneAt counts as done at 0, thus before today; one done
            // exactly at the start of the day is included.
            if (taskSize(task) == "quick" && task.doneAt.value_or(0) >= todayStart) {
                quickDone.push_back(task);
            }
        }
    }
    // The lists share one type, so their order must follow TaskLists; a swap would still compile.
    // The call to quickTasksDue is qualified because the bridge's own method of that name hides
    // the free function.
    TaskLists tasks{
        taskValues(groups.today, state, now),
        taskValues(groups.soon, state, now),
        taskValues(groups.later, state, now),
        taskValues(done, state, now),
        taskValues(qm::quickTasksDue(*state.tasks, state.today), state, now),
        taskValues(quickDone, state, now),
    };
    assign(tasks_, std::move(tasks), this, &DayBridge::tasksChanged);
}

void DayBridge::readSettings(const StoreState& state) {
    assign(settings_, settingsValue(*state.settings), this, &DayBridge::settingsChanged);
}

void DayBridge::readClock() {
    runLogged("read the clock", [this] { readClockValues(); });
}

// A tick that moved only the clock, after nothing else changed, leaves Qt's made-up hover
// event out of its frame (FrameHoverGate): nothing one can point at has moved.
void DayBridge::tickClock() {
    // The old flag is taken and set again before the read, so a store change set off by the read's
    // own signals still clears it for the next tick. After a store change the first tick finds
    // false and keeps the hover event; the second may skip it.
    const bool quiet = quietSinceTick_;
    quietSinceTick_ = true;
    bool clockOnly = false;
    runLogged("read the clock", [this, &clockOnly] { clockOnly = readClockValues(); });
    if (quiet && clockOnly && app_) {
        app_->skipClockFrameHover();
    }
}

// A store change or a new screen: neither this frame nor the next tick's is the clock's alone.
void DayBridge::notOnlyTheClock() {
    quietSinceTick_ = false;
    if (app_) {
        app_->keepFrameHover();
    }
}

bool DayBridge::readClockValues() {
    const ApplicationStore* s = store();
    if (!s) {
        return false;
    }
    const StoreState& state = s->state();
    const Instant now = s->now();
    assign(now_, static_cast<double>(now), this, &DayBridge::nowChanged);
    BlockValue active;
    if (state.active) {
        // Built once per store change; ticks copy it and add the timer to the copy, so the cached
        // block stays free of clock values.
        if (!activeFromStore_) {
            activeFromStore_ = blockValue(state.active->block, state);
            activeFromStore_->isActive = true;
        }
        active = *activeFromStore_;
        addTimerValues(active, currentTimerView(state, now),
                       state.active->timer.isShort.value_or(false));
    }
    BlockValue block = withoutClock(active);
    // All are stored before any is announced, so a reader of one never sees another stale.
    const bool blockMoved = block != activeBlock_;
    // The comparisons need the old active_, so they come before the moves below.
    const bool clockMoved = active != active_;
    const bool countdownMoved = active.countdown != active_.countdown;
    const bool progressMoved = active.progress != active_.progress;
    const bool minutesMoved = active.remainingMinutes != active_.remainingMinutes;
    activeBlock_ = std::move(block);
    active_ = std::move(active);
    if (blockMoved) {
        emit activeBlockChanged();
    }
    if (clockMoved) {
        emit activeChanged();
    }
    if (countdownMoved) {
        emit countdownChanged();
    }
    if (progressMoved) {
        emit progressChanged();
    }
    if (minutesMoved) {
        emit remainingMinutesChanged();
    }
    const bool live = s->sessionLive(now);
    // Without a plan it is never after hours; with one, the exact moment work ends already counts.
    const bool afterHours = state.plan && now >= workEndToday(state);
    const bool sessionMoved = live != sessionLive_ || afterHours != afterHours_;
    if (sessionMoved) {
        sessionLive_ = live;
        afterHours_ = afterHours;
        emit clockValuesChanged();
    }
    // With no block running, clockMoved is false although now_ advanced, so such a tick does not
    // ask for the hover event to be skipped. A phase change or the session ending in the same tick
    // gives false as well.
    return clockMoved && !blockMoved && !sessionMoved;
}

} // namespace qm
