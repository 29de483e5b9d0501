#pragma once
// The working day as the screens read it (QML singleton `Day`): today's plan
// and blocks with their titles and colours, the running block's timer, tasks,
// habits and parked thoughts, plus every store action the screens call.
//
// Records reach QML as typed values (day_types.h), enumerated fields as the
// enums of day_enums.h. Each property group has its own change signal and
// fires only when its value really changed, so list views keep their rows
// (and any open editor) across unrelated changes. The running block's timer and the clock-dependent
// values refresh every second.
//
// Actions return true on success. A failing action leaves memory as it was,
// sets `errorText` and raises `actionFailed`.

#include "state/store_state.h"
#include "ui/day_types.h"
#include "ui/second_tick.h"
#include "ui/settings_value.h"
#include "ui/store_follower.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace qm {

class App;
class ApplicationStore;

class DayBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Day)
    QML_SINGLETON

    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    // Milliseconds since the epoch on the store's clock; moves every second.
    Q_PROPERTY(double now READ now NOTIFY nowChanged)
    Q_PROPERTY(QString today READ today NOTIFY planChanged)
    Q_PROPERTY(bool hasPlan READ hasPlan NOTIFY planChanged)
    // Sessions 0 when none; an empty id without a plan.
    Q_PROPERTY(qm::PlanValue plan READ plan NOTIFY planChanged)
    // Every block of today's plan in plan order.
    Q_PROPERTY(QList<qm::BlockValue> blocks READ blocks NOTIFY blocksChanged)
    // The blocks still planned, in plan order.
    Q_PROPERTY(QList<qm::BlockValue> plannedBlocks READ plannedBlocks NOTIFY blocksChanged)
    // The first planned block; an empty id when none.
    Q_PROPERTY(qm::BlockValue nextBlock READ nextBlock NOTIFY blocksChanged)
    // This session's blocks for the plan editor: planned or active, or
    // started at or after the session start; `extra` set where it applies.
    Q_PROPERTY(QList<qm::BlockValue> sessionBlocks READ sessionBlocks NOTIFY blocksChanged)
    // The running block with its timer fields; an empty id when none.
    Q_PROPERTY(qm::BlockValue active READ active NOTIFY activeChanged)
    // The running block without what the clock moves every second (the
    // countdown, progress, elapsed, remaining and overtime): what only
    // shows the block follows this, and wakes when the block or its phase changes.
    Q_PROPERTY(qm::BlockValue activeBlock READ activeBlock NOTIFY activeBlockChanged)
    Q_PROPERTY(bool hasActive READ hasActive NOTIFY activeBlockChanged)
    // The running block's per-second values on their own, each announced only when it
    // changes, so a ticking screen re-reads a text or a number instead of the whole block.
    Q_PROPERTY(QString countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(int remainingMinutes READ remainingMinutes NOTIFY remainingMinutesChanged)
    // An empty blockId when none.
    Q_PROPERTY(qm::FinishedValue lastFinished READ lastFinished NOTIFY lastFinishedChanged)
    Q_PROPERTY(bool sessionLive READ sessionLive NOTIFY clockValuesChanged)
    Q_PROPERTY(bool afterHours READ afterHours NOTIFY clockValuesChanged)
    Q_PROPERTY(bool sessionPromptOpen READ sessionPromptOpen NOTIFY promptChanged)
    Q_PROPERTY(double awayGapMs READ awayGapMs NOTIFY awayChanged)
    Q_PROPERTY(qm::DayCloseValue dayClose READ dayClose NOTIFY dayCloseChanged)
    // The project picked at last night's close, when still active; else an empty id.
    Q_PROPERTY(qm::ProjectValue startWithProject READ startWithProject NOTIFY dayCloseChanged)
    // Not deleted projects, archived included, in store order.
    Q_PROPERTY(QList<qm::ProjectValue> projects READ projects NOTIFY projectsChanged)
    // Active, not deleted projects.
    Q_PROPERTY(QList<qm::ProjectValue> activeProjects READ activeProjects NOTIFY projectsChanged)
    // Active, not deleted habits with today's log result.
    Q_PROPERTY(QList<qm::HabitValue> habits READ habits NOTIFY habitsChanged)
    Q_PROPERTY(QStringList habitIds READ habitIds NOTIFY habitsChanged)
    // Open one-off tasks by effective urgency, in task order.
    Q_PROPERTY(QList<qm::TaskValue> todayTasks READ todayTasks NOTIFY tasksChanged)
    Q_PROPERTY(QList<qm::TaskValue> soonTasks READ soonTasks NOTIFY tasksChanged)
    Q_PROPERTY(QList<qm::TaskValue> laterTasks READ laterTasks NOTIFY tasksChanged)
    // One-off tasks done since the start of today.
    Q_PROPERTY(QList<qm::TaskValue> doneTasks READ doneTasks NOTIFY tasksChanged)
    // Open quick tasks due (the quick-tasks block's checklist), and the quick ones done today.
    Q_PROPERTY(QList<qm::TaskValue> quickTasksDue READ quickTasksDue NOTIFY tasksChanged)
    Q_PROPERTY(QList<qm::TaskValue> quickTasksDone READ quickTasksDone NOTIFY tasksChanged)
    Q_PROPERTY(int parkingOpen READ parkingOpen NOTIFY parkingChanged)
    Q_PROPERTY(qm::SettingsValue settings READ settings NOTIFY settingsChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    explicit DayBridge(App* app, QObject* parent = nullptr);
    ~DayBridge() override;

    static DayBridge* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    bool ready() const { return ready_; }
    double now() const { return now_; }
    QString today() const { return today_; }
    bool hasPlan() const { return !plan_.id.isEmpty(); }
    PlanValue plan() const { return plan_; }
    QList<BlockValue> blocks() const { return blocks_; }
    QList<BlockValue> plannedBlocks() const { return plannedBlocks_; }
    BlockValue nextBlock() const { return nextBlock_; }
    QList<BlockValue> sessionBlocks() const { return sessionBlocks_; }
    BlockValue active() const { return active_; }
    BlockValue activeBlock() const { return activeBlock_; }
    bool hasActive() const { return !activeBlock_.id.isEmpty(); }
    QString countdown() const { return active_.countdown; }
    double progress() const { return active_.progress; }
    int remainingMinutes() const { return static_cast<int>(active_.remainingMinutes); }
    FinishedValue lastFinished() const { return lastFinished_; }
    bool sessionLive() const { return sessionLive_; }
    bool afterHours() const { return afterHours_; }
    bool sessionPromptOpen() const { return sessionPromptOpen_; }
    double awayGapMs() const { return awayGapMs_; }
    DayCloseValue dayClose() const { return dayClose_; }
    ProjectValue startWithProject() const { return startWithProject_; }
    QList<ProjectValue> projects() const { return projects_; }
    QList<ProjectValue> activeProjects() const { return activeProjects_; }
    QList<HabitValue> habits() const { return habits_; }
    QStringList habitIds() const;
    QList<TaskValue> todayTasks() const { return tasks_.today; }
    QList<TaskValue> soonTasks() const { return tasks_.soon; }
    QList<TaskValue> laterTasks() const { return tasks_.later; }
    QList<TaskValue> doneTasks() const { return tasks_.done; }
    QList<TaskValue> quickTasksDue() const { return tasks_.quickDue; }
    QList<TaskValue> quickTasksDone() const { return tasks_.quickDone; }
    int parkingOpen() const { return parkingOpen_; }
    SettingsValue settings() const { return settings_; }
    QString errorText() const { return errorText_; }

    // One of `habits` or `activeProjects` by id; an empty id when there is none.
    Q_INVOKABLE qm::HabitValue habitById(const QString& id) const;
    Q_INVOKABLE qm::ProjectValue activeProjectById(const QString& id) const;

    // Re-reads everything now (tests call it after moving the fake clock).
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void clearError();

    // Session actions. `minutes` of 0 means "not given".
    Q_INVOKABLE bool startBlock(const QString& blockId = {}, double minutes = 0);
    Q_INVOKABLE bool togglePause();
    Q_INVOKABLE bool runActiveFor(double minutes);
    Q_INVOKABLE bool extend();
    // reason "completed" | "skipped"; an empty breadcrumb or habitResult is "none".
    Q_INVOKABLE bool finishActive(const QString& reason, const QString& breadcrumb = {},
                                  const QString& habitResult = {});
    Q_INVOKABLE bool resolveAway(bool count);
    Q_INVOKABLE bool clearLastFinished();
    Q_INVOKABLE bool openSessionPrompt();
    Q_INVOKABLE bool closeSessionPrompt();
    Q_INVOKABLE bool startSession(double minutes, bool starter = false);
    Q_INVOKABLE bool continueSession(bool starter = false);
    Q_INVOKABLE bool quickStart(double minutes = 0);
    // When a new session would start: the running block's end, else now.
    Q_INVOKABLE double sessionStart() const;

    // Planning. Drafts are maps: kind, projectId, habitId, taskId, label,
    // anchored, anchorAt (0 = none), plannedStart, plannedMinutes, overflow,
    // plus title, icon, colour, workKind for showing them.
    Q_INVOKABLE QStringList suggestFocus() const;
    Q_INVOKABLE QVariantList draftSession(double minutes, const QString& energy,
                                          const QStringList& focusProjectIds,
                                          const QStringList& habitIds) const;
    Q_INVOKABLE bool savePlan(const QString& energy, const QStringList& focusProjectIds,
                              const QVariantList& drafts, double minutes);
    Q_INVOKABLE QVariantMap nextTransition(const QStringList& excludedHabitIds) const;
    // Empty string: an open-focus work block.
    Q_INVOKABLE QString nextWorkProject(const QStringList& focusProjectIds,
                                        const QStringList& blockProjectIds) const;
    // Adds the title, icon, colour and workKind a draft is shown with.
    Q_INVOKABLE QVariantMap describeDraft(const QVariantMap& draft) const;
    // The block length of an energy level ("low" | "medium" | "high").
    Q_INVOKABLE double blockMinutesFor(const QString& energy) const;

    // Plan editing. request: kind, projectId (absent = rotation, "" = none),
    // habitId, taskId, label, minutes.
    Q_INVOKABLE bool addBlock(const QVariantMap& request);
    Q_INVOKABLE bool setBlockProject(const QString& blockId, const QString& projectId);
    Q_INVOKABLE bool moveBlock(const QString& blockId, int step);
    Q_INVOKABLE bool removeBlock(const QString& blockId);
    Q_INVOKABLE bool skipPlanned(const QString& blockId);
    Q_INVOKABLE bool doTaskNext(const QString& taskId);

    // Tasks. input/patch keys: title, urgency (an Urgency), size (a TaskSize),
    // dueDate ("" = none).
    Q_INVOKABLE bool createTask(const QVariantMap& input);
    Q_INVOKABLE bool updateTask(const QString& id, const QVariantMap& patch);
    Q_INVOKABLE bool setTaskDone(const QString& id, bool done);
    Q_INVOKABLE bool letGoTask(const QString& id);
    Q_INVOKABLE bool moveTask(const QString& id, const QString& otherId);

    // Habits.
    // result: a HabitResult other than None.
    Q_INVOKABLE bool logHabit(const QString& habitId, int result);
    Q_INVOKABLE bool clearHabit(const QString& habitId);
    // Starter-library entries not yet among the habits (id, name, icon, defaultMinutes).
    Q_INVOKABLE QList<qm::HabitSuggestionValue> suggestedHabits(int limit) const;
    // Creates a habit from a library entry; an empty id on failure.
    Q_INVOKABLE qm::HabitValue addSuggestedHabit(const QString& templateId);

    // Parking lot.
    Q_INVOKABLE bool capture(const QString& text);
    // Open items straight from storage: id, text, projectId ("" = none).
    Q_INVOKABLE QList<qm::ParkingValue> openParkingItems() const;
    Q_INVOKABLE bool moveParkingToTasks(const QString& itemId, const QString& title);
    Q_INVOKABLE bool moveParkingToProject(const QString& itemId, const QString& projectId,
                                          const QString& title);
    Q_INVOKABLE bool dismissParking(const QString& itemId);

    Q_INVOKABLE bool updateSettings(const QVariantMap& patch);
    // Shows the always-on-top mini timer.
    Q_INVOKABLE void showMiniTimer();

signals:
    void readyChanged();
    void nowChanged();
    void planChanged();
    void blocksChanged();
    void activeChanged();
    void activeBlockChanged();
    void countdownChanged();
    void progressChanged();
    void remainingMinutesChanged();
    void lastFinishedChanged();
    void clockValuesChanged();
    void promptChanged();
    void awayChanged();
    void dayCloseChanged();
    void projectsChanged();
    void habitsChanged();
    void tasksChanged();
    void parkingChanged();
    void settingsChanged();
    void errorTextChanged();
    void actionFailed(const QString& message);

private:
    ApplicationStore* store() const;
    // Both log a failure and keep the last values.
    void readStore();
    void readStoreValues();
    // One per property group; each raises its signal only on a change.
    void readPlan(const StoreState& state);
    void readBlocks(const StoreState& state);
    void readSession(const StoreState& state);
    void readProjects(const StoreState& state);
    void readHabits(const StoreState& state);
    void readTasks(const StoreState& state, Instant now);
    void readSettings(const StoreState& state);
    void readClock();
    // True when only the clock moved: the running block and the session stayed as they were.
    bool readClockValues();
    void tickClock();
    void notOnlyTheClock();
    bool shown() const;
    void followShown();
    bool act(const std::function<void(ApplicationStore&)>& action);
    // A failed action's message in the banner, from whichever bridge ran it.
    void showFailure(const QString& message);

    App* app_;
    SecondTick tick_;
    // Nothing but ticks read since the last tick: no store change, no new screen.
    bool quietSinceTick_ = false;

    bool ready_ = false;
    double now_ = 0;
    QString today_;
    PlanValue plan_;
    QList<BlockValue> blocks_;
    QList<BlockValue> plannedBlocks_;
    BlockValue nextBlock_;
    QList<BlockValue> sessionBlocks_;
    BlockValue active_;
    BlockValue activeBlock_;
    // The running block as the store has it, before the clock's values; made again
    // only when the store changes.
    std::optional<BlockValue> activeFromStore_;
    FinishedValue lastFinished_;
    bool sessionLive_ = false;
    bool afterHours_ = false;
    bool sessionPromptOpen_ = false;
    double awayGapMs_ = 0;
    DayCloseValue dayClose_;
    ProjectValue startWithProject_;
    QList<ProjectValue> projects_;
    QList<ProjectValue> activeProjects_;
    QList<HabitValue> habits_;
    struct TaskLists {
        QList<TaskValue> today;
        QList<TaskValue> soon;
        QList<TaskValue> later;
        QList<TaskValue> done;
        QList<TaskValue> quickDue;
        QList<TaskValue> quickDone;
        bool operator==(const TaskLists&) const = default;
    };
    TaskLists tasks_;
    int parkingOpen_ = 0;
    SettingsValue settings_ = settingsValue(settingsDefaults());
    QString errorText_;
    // Last: it stops listening before the members its callbacks read go away.
    StoreFollower follower_;
};

} // namespace qm
