#pragma once
// The one owner of the main window's in-memory state. Every public action is
// all-or-nothing: it runs in one database transaction, and memory, listeners
// and the desktop see its changes only once that transaction committed. A
// failure anywhere rolls the file back, puts memory back as it was and
// reaches the caller; nobody is told and no sound plays.

#include "model/time.h"
#include "planning/block_draft.h"
#include "state/store_ports.h"
#include "state/store_state.h"
#include "storage/habit_repository.h"
#include "storage/project_repository.h"
#include "storage/task_repository.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qm {

struct Repositories;
struct SampleData;

class ApplicationStore {
public:
    using Listener = std::function<void()>;

    // Null ports do nothing: no window is shown and no sound plays.
    explicit ApplicationStore(Clock now = systemNow, std::shared_ptr<StorePorts> ports = {});
    ~ApplicationStore();
    ApplicationStore(const ApplicationStore&) = delete;
    ApplicationStore& operator=(const ApplicationStore&) = delete;

    const StoreState& state() const { return state_; }
    Instant now() const { return now_(); }

    // Loading and settings

    // Loads everything, marks the store ready and notifies.
    void init(std::shared_ptr<Repositories> repos);
    void reload();
    void loadDay();
    // Writes the given keys, then merges them into memory and notifies once.
    void updateSettings(const Json& patch);
    // Called every second and when the window comes back: loads the new day
    // once after midnight, unless a block still runs. True when it did.
    bool checkDayChange();

    // Returns the function that removes the listener again.
    std::function<void()> addListener(Listener listener);
    // Inside an action, asks for one call of every listener after the commit.
    void notifyListeners();

    // Session actions

    // When the next session would start: after the running block, else now.
    Instant sessionStart() const;
    std::vector<BlockDraft> draftSession(double minutes, const std::string& energy,
                                         const std::vector<std::string>& focusProjectIds,
                                         const std::vector<std::string>& habitIds) const;
    void savePlan(const std::string& energy, const std::vector<std::string>& focusProjectIds,
                  const std::vector<BlockDraft>& drafts, double minutes);
    void openSessionPrompt();
    void closeSessionPrompt();
    void startSession(double minutes, bool starter);
    void continueSession(bool starter = false);
    void quickStart(std::optional<double> minutes = std::nullopt);
    bool sessionLive(std::optional<Instant> at = std::nullopt) const;
    // Minutes given run the block as a starter of that length.
    void startBlock(std::optional<std::string> blockId = std::nullopt,
                    std::optional<double> minutes = std::nullopt);
    void togglePause();
    void runActiveFor(double minutes);
    bool extend();
    // reason: "completed" or "skipped"; habitResult: "full", "tiny" or "skipped".
    void finishActive(const std::string& reason,
                      const std::optional<std::string>& breadcrumb = std::nullopt,
                      const std::optional<std::string>& habitResult = std::nullopt);
    void setAwayGap(std::int64_t ms);
    // count false turns the time away into paused time.
    void resolveAway(bool count);
    void clearLastFinished();

    // Moments and sounds

    void celebrate(const std::string& pose, const std::string& text, Json params = nullptr,
                   std::optional<bool> confetti = std::nullopt);
    void dismissMoment();
    void sound(const std::string& name);

    // Organising steps the session actions rely on

    // Focus projects for a day the user has not planned: long-idle first,
    // yesterday's chosen project leading.
    std::vector<std::string> suggestFocus() const;
    // Stores the trimmed text as the project's next step; logs only a non-empty one.
    void saveBreadcrumb(const std::string& projectId, const std::string& text);
    // Stores today's result for the habit, logs it and celebrates.
    void logHabit(const std::string& habitId, const std::string& result);

    // Internal steps shared by the action files (not for screens)

    void reloadBlocks();
    void reloadHabitLogs();
    void reloadTasks();
    // Writes the timer into the block's row, makes the pair active and notifies.
    void storeActiveTimer(const Block& block, const BlockTimer& timer);
    // Reflows the planned blocks around now and the running block and writes
    // what moved. Does not notify.
    void replanRemaining();
    // Today's plan, created with suggested focus projects when there is none.
    DayPlan ensurePlan();
    EventRecord appendEvent(const std::string& type, const Json& payload);
    Repositories& repos() const;
    StorePorts& ports() const;

    // Organising actions

    // Appended to `projects` and returned. No event.
    Project createProject(const NewProject& input);
    void updateProject(const std::string& id, const ProjectPatch& patch);
    void archiveProject(const std::string& id, bool archived);
    Habit createHabit(const NewHabit& input);
    void updateHabit(const std::string& id, const HabitPatch& patch);
    void removeHabit(const std::string& id);
    // Soft-deletes today's log of the habit.
    void clearHabit(const std::string& habitId);
    void refreshTasks();
    // The title is trimmed; logs task_created.
    Task createTask(const NewTask& input);
    void updateTask(const std::string& id, const TaskPatch& patch);
    void setTaskDone(const std::string& id, bool done);
    void letGoTask(const std::string& id);
    // Trades the places of two loaded one-off tasks and renumbers them all.
    void moveTask(const std::string& id, const std::string& otherId);
    // Parks a thought; blank text does nothing.
    void capture(const std::string& text,
                 const std::optional<std::string>& projectId = std::nullopt);
    void refreshParking();
    void moveParkingToTasks(const std::string& itemId, const std::string& title);
    void moveParkingToProject(const std::string& itemId, const std::string& projectId,
                              const std::string& title);
    void dismissParking(const std::string& itemId);
    // Today's reflection; nothing without a plan.
    void setReflection(const std::string& text);
    // Ends the day, naming the project tomorrow starts with (and its first step).
    void closeDay(const std::optional<std::string>& projectId, const std::string& firstStep);

    // Welcome tour

    // The tour's answers in one go: the projects in order, then the habits in order, then
    // one settings write (which should carry onboardingDone).
    void finishTour(const std::vector<NewProject>& projects, const std::vector<NewHabit>& habits,
                    const Json& settings);
    // Writes the example content, stores onboardingDone and reads everything again.
    void loadSample(const SampleData& sample);

    // Plan editing actions

    struct BlockRequest {
        std::string kind = "work"; // work | habit | break
        // Absent: a work block goes to the least-served focus project. Present
        // but empty: an open-focus block.
        std::optional<std::optional<std::string>> projectId{};
        std::optional<std::string> habitId{};
        std::optional<std::string> taskId{};
        std::string label{};
        double minutes = 0;
    };

    // The transition to put before a work block, skipping habits done, planned or excluded.
    BlockDraft nextTransition(const std::vector<std::string>& excludedHabitIds = {}) const;
    // Appends to today's plan (creating it), with a transition first when the
    // day's last block is work too.
    void addBlock(const BlockRequest& request);
    // `blockProjectIds`: the project of every work block of the day so far, in order.
    std::optional<std::string>
    nextWorkProject(const std::vector<std::string>& focusProjectIds,
                    const std::vector<std::optional<std::string>>& blockProjectIds) const;
    void setBlockProject(const std::string& blockId, const std::optional<std::string>& projectId);
    // Swaps a floating planned block with its floating neighbour (-1 up, +1 down).
    void moveBlock(const std::string& blockId, int step);
    // Not the running block.
    void removeBlock(const std::string& blockId);
    // Marks a planned block skipped with 0 minutes.
    void skipPlanned(const std::string& blockId);
    // Puts the task (its block, or the quick-tasks block) first in the plan.
    void doTaskNext(const std::string& taskId);

private:
    // What one outermost action may have to undo or still has to do.
    struct ActionFrame;
    class ActionScope;
    enum class Reach { memory, database };

    // Runs body as one action. The outermost call opens the transaction (for
    // Reach::memory only once a nested action needs the database); nested
    // calls join it.
    template <typename Body> auto transact(Reach reach, Body&& body);
    template <typename Body> auto transact(Body&& body) {
        return transact(Reach::database, std::forward<Body>(body));
    }
    void joinDatabase();
    bool isOpenParkingItem(const std::string& itemId) const;
    // Runs after the commit; dropped when the action fails.
    void defer(std::function<void()> sideEffect);
    void tellListeners();

    Clock now_;
    std::shared_ptr<StorePorts> ports_;
    std::shared_ptr<Repositories> repos_;
    StoreState state_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 0;
    std::int64_t momentsShown_ = 0;
    bool dayLoading_ = false;
    std::unique_ptr<ActionFrame> action_;
};

class ApplicationStore::ActionScope {
public:
    ActionScope(ApplicationStore& store, Reach reach);
    // Without commit(): rolls back and restores memory.
    ~ActionScope();
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;
    // Commits, then tells listeners and runs the deferred side effects.
    void commit();

private:
    ApplicationStore& store_;
    bool committed_ = false;
};

template <typename Body> auto ApplicationStore::transact(Reach reach, Body&& body) {
    if (action_) {
        if (reach == Reach::database) {
            joinDatabase();
        }
        return std::forward<Body>(body)();
    }
    ActionScope scope(*this, reach);
    if constexpr (std::is_void_v<decltype(std::forward<Body>(body)())>) {
        std::forward<Body>(body)();
        scope.commit();
    } else {
        auto result = std::forward<Body>(body)();
        scope.commit();
        return result;
    }
}

// The running block's timer as the screens show it, or the idle timer.
TimerView currentTimerView(const StoreState& state, Instant now);
// When the working day ends: the day-end reminder and the close-the-day invitation.
Instant workEndToday(const StoreState& state);

} // namespace qm
