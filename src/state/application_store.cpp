/*
 * Loads the window's state from the repositories and holds the steps that other actions build on.
 * Changes run inside transact, so calls nest freely: init runs reload, which runs loadDay, which
 * runs the three smaller reloads, all in one transaction. Values in state_ are replaced whole by
 * newly shared ones rather than edited in place. reload, loadDay and the steps below them do not
 * notify; init, checkDayChange, updateSettings and storeActiveTimer do.
 */
#include "state/application_store.h"

#include "planning/block_order.h"
#include "planning/replanning.h"
#include "storage/repositories.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace qm {

// Throws until init has supplied the repositories, so an action that needs them fails here instead
// of following a null pointer.
Repositories& ApplicationStore::repos() const {
    if (!repos_) {
        throw std::runtime_error("Services not initialised");
    }
    return *repos_;
}

StorePorts& ApplicationStore::ports() const {
    return *ports_;
}

void ApplicationStore::init(std::shared_ptr<Repositories> repos) {
    // The new repositories must be in place before transact, because the transaction and the
    // loading both work on them.
    auto previous = std::exchange(repos_, std::move(repos));
    try {
        transact([&] {
            reload();
            state_.ready = true;
            notifyListeners();
        });
    } catch (...) {
        // The inner action has already been unwound at this point, so its rollback still ran
        // against the repositories it began with.
        repos_ = std::move(previous);
        throw;
    }
}

void ApplicationStore::reload() {
    transact([&] {
        auto& r = repos();
        // Counting the open parking items walks their table, as loading the day does.
        const PageCacheBound bound = r.connection().boundPageCache();
        auto settings = share(normaliseSettings(r.settings.getAll()));
        auto projects = share(r.projects.list(true));
        auto habits = share(r.habits.list(true));
        const auto parkingOpen = r.parking.countOpen();
        state_.settings = std::move(settings);
        state_.projects = std::move(projects);
        state_.habits = std::move(habits);
        state_.parkingOpen = parkingOpen;
        loadDay();
    });
}

void ApplicationStore::loadDay() {
    transact([&] {
        auto& r = repos();
        // Loading a day walks whole tables on a file with years in it; nothing needs those
        // pages again soon, so they are not left taking memory after start-up.
        const PageCacheBound bound = r.connection().boundPageCache();
        const Instant now = now_();
        const std::string day = toDateKey(now);
        auto plan = r.dayPlans.getByDate(day);
        // Reaches back three calendar days, so a day closed before a short break can still be
        // found, and a day past now.
        const auto events = r.events.listBetween(dayStart(addDays(day, -3)), now + msPerDay);
        state_.today = day;
        state_.plan = plan ? share(*plan) : nullptr;
        state_.dayClose = share(readDayClose(events, day));

        // These three read state_.today or state_.plan, so both must already belong to the new
        // day.
        reloadBlocks();
        reloadHabitLogs();
        reloadTasks();

        // The lookup takes neither a day nor a plan, so it does not depend on today's plan having
        // been found.
        if (const auto block = r.blocks.findActive()) {
            std::optional<BlockTimer> timer;
            if (const auto stored = r.blocks.getTimer(block->id)) {
                timer = readStoredTimer(*stored);
            }
            // Reached both when no timer is stored and when the stored one cannot be read. A block
            // without a recorded start counts from now.
            if (!timer) {
                // An unreadable timer restarts from the block's own start.
                timer =
                    startTimer(block->actualStart.value_or(now),
                               static_cast<double>(block->plannedMinutes), block->id, block->kind);
            }
            state_.active = share(ActiveBlock{*block, *timer});
        } else {
            state_.active = nullptr;
        }
    });
}

bool ApplicationStore::checkDayChange() {
    // Called every second: decided before any transaction is opened.
    if (!state_.ready || dayLoading_ || state_.active || toDateKey(now_()) == state_.today) {
        return false;
    }
    transact([&] {
        dayLoading_ = true;
        loadDay();
        dayLoading_ = false;
        notifyListeners();
    });
    return true;
}

void ApplicationStore::reloadBlocks() {
    transact([&] {
        // Without a plan this is an empty list, not a null pointer, so code may dereference
        // state_.blocks once a day is loaded.
        state_.blocks =
            share(state_.plan ? orderedBlocks(repos().blocks.listByPlan(state_.plan->id))
                              : std::vector<Block>{});
    });
}

void ApplicationStore::reloadHabitLogs() {
    transact([&] {
        const std::string& today = state_.today;
        const std::string monthFirst = monthKeyOf(today) + "-01";
        const std::string twoDaysBack = addDays(today, -2);
        // Day keys sort as text in date order. On 2025-03-14 the range starts at 2025-03-01, but
        // on 2025-03-01 it starts at 2025-02-27, so the two days before today are covered across a
        // month's end.
        const std::string from = std::min(monthFirst, twoDaysBack);
        state_.habitLogs = share(repos().habitLogs.listRange(from, today));
    });
}

void ApplicationStore::reloadTasks() {
    transact([&] { state_.tasks = share(repos().tasks.listOneOff(dayStart(state_.today))); });
}

void ApplicationStore::updateSettings(const Json& patch) {
    transact([&] {
        repos().settings.setMany(patch);
        // Memory gets the same patch by merging, without reading the settings back, so they must
        // have been loaded before.
        state_.settings = share(mergeSettings(*state_.settings, patch));
        notifyListeners();
    });
}

std::function<void()> ApplicationStore::addListener(Listener listener) {
    // Ids are counted up and not taken from positions, so removing one listener leaves the others'
    // removers valid. The returned function may run twice without effect, but it holds a bare
    // pointer to the store and must not be called after the store is gone.
    const int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return [this, id] {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    };
}

void ApplicationStore::storeActiveTimer(const Block& block, const BlockTimer& timer) {
    transact([&] {
        repos().blocks.setTimer(block.id, toJson(timer));
        state_.active = share(ActiveBlock{block, timer});
        notifyListeners();
    });
}

// Plans from memory, writes only the blocks that moved, and repeats the same changes on a copy of
// the list. Without a plan or without changes, nothing is written.
void ApplicationStore::replanRemaining() {
    transact([&] {
        if (!state_.plan) {
            return;
        }
        const Instant now = now_();
        std::optional<Instant> activeEndsAt;
        if (state_.active) {
            // With 600,000 ms left, the running block ends ten minutes from now, and replanning
            // works from that instant.
            activeEndsAt = now + currentTimerView(state_, now).remainingMs;
        }
        const auto changes = replanDay(state_.today, *state_.blocks, *state_.habits,
                                       *state_.settings, now, activeEndsAt);
        if (changes.empty()) {
            return;
        }
        auto blocks = *state_.blocks;
        for (const auto& change : changes) {
            // Only the three named fields are filled in the patch; the loop below must set the
            // same ones, or memory and file drift apart.
            repos().blocks.update(change.id, {.plannedStart = change.plannedStart,
                                              .plannedMinutes = change.plannedMinutes,
                                              .sortOrder = change.sortOrder});
            for (auto& block : blocks) {
                if (block.id == change.id) {
                    block.plannedStart = change.plannedStart;
                    block.plannedMinutes = change.plannedMinutes;
                    block.sortOrder = change.sortOrder;
                    block.updatedAt = now;
                }
            }
        }
        // Start times and sort orders may have changed, so the copy is put in order again before
        // it replaces the shared list.
        state_.blocks = share(orderedBlocks(blocks));
    });
}

DayPlan ApplicationStore::ensurePlan() {
    return transact([&] {
        // An existing plan is returned as it is, with no second event, so several steps of one
        // action may call this.
        if (state_.plan) {
            return *state_.plan;
        }
        const auto focus = suggestFocus();
        const DayPlan plan = repos().dayPlans.upsert(state_.today, "medium", focus);
        appendEvent("plan_created", {{"planId", plan.id}, {"quick", true}});
        // Set from the row the repository returned, so later steps in the same action see the plan
        // with its id.
        state_.plan = share(plan);
        return plan;
    });
}

EventRecord ApplicationStore::appendEvent(const std::string& type, const Json& payload) {
    // Joins the caller's transaction, so the event disappears together with the change it records
    // if the action fails.
    return transact([&] { return repos().events.append(type, payload, now_()); });
}

// Needs settings, projects and the day's close loaded, as it dereferences all three. The project
// chosen when closing the day is then put in front, within the same count.
std::vector<std::string> ApplicationStore::suggestFocus() const {
    const int count = static_cast<int>(state_.settings->focusProjectsPerDay);
    const auto& projects = *state_.projects;
    return putStartWithFirst(
        suggestFocusProjects(projects, repos().projects.lastWorked(), state_.today, count),
        state_.dayClose->startWith, projects, count);
}

TimerView currentTimerView(const StoreState& state, Instant now) {
    return readTimer(state.active ? state.active->timer : idleTimer(), now,
                     timerConfig(*state.settings));
}

// Uses the loaded day rather than the clock's, so the end does not jump ahead while a block
// running past midnight keeps the old day loaded.
Instant workEndToday(const StoreState& state) {
    return clockTimeOn(state.today, state.settings->workEnd);
}

} // namespace qm
