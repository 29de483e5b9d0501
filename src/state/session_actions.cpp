/*
 * Carries a focus session from its plan to its last block: it drafts blocks, saves them as today's
 * plan, then starts, pauses, extends and finishes one block at a time. Actions that change stored
 * data run inside transact, write through the repositories and put fresh shared values into
 * state_, since the old ones are immutable. They replan the remaining day before they notify, so
 * listeners find the new times. Actions nest: startSession calls savePlan and startBlock, and
 * startBlock may call finishActive, all within one outer action.
 */
#include "model/unicode_text.h"
#include "planning/block_order.h"
#include "planning/session_planner.h"
#include "planning/tasks.h"
#include "state/application_store.h"
#include "storage/repositories.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

// Whole minutes stay integers in payloads, so readers need not care.
Json minutesJson(double minutes) {
    // 25.0 goes out as the integer 25, while 12.5 fails the test and stays a double.
    if (std::floor(minutes) == minutes) {
        return static_cast<std::int64_t>(minutes);
    }
    return minutes;
}

// An absent id becomes JSON null, so its key is still present in the event payload.
Json optionalText(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

bool contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Returns a copy with the block of the same id swapped in and the order kept; an unknown id leaves
// the copy equal to the input.
std::vector<Block> replaced(const std::vector<Block>& blocks, const Block& block) {
    auto copy = blocks;
    for (auto& b : copy) {
        if (b.id == block.id) {
            b = block;
        }
    }
    return copy;
}

} // namespace

// A session drafted while a block runs begins when that block is due to end: with ten minutes
// left, at now + 600000 ms.
Instant ApplicationStore::sessionStart() const {
    const Instant now = now_();
    return state_.active ? now + currentTimerView(state_, now).remainingMs : now;
}

// Gathers a PlanRequest from state_ and hands it to planSession. Nothing is stored here; savePlan
// does that with the drafts.
std::vector<BlockDraft>
ApplicationStore::draftSession(double minutes, const std::string& energy,
                               const std::vector<std::string>& focusProjectIds,
                               const std::vector<std::string>& habitIds) const {
    const Settings& settings = *state_.settings;
    PlanRequest request;
    request.start = sessionStart();
    request.minutes = minutes;
    request.settings = settings;
    request.workMinutes = blockMinutesFor(energy, settings);
    for (const auto& id : focusProjectIds) {
        const auto& projects = *state_.projects;
        const auto found = std::find_if(projects.begin(), projects.end(),
                                        [&](const Project& p) { return p.id == id; });
        // A focus id with no matching project is still passed on, with weight 1.
        request.focusProjects.push_back({id, found != projects.end() ? found->rotationWeight : 1});
    }
    // Planned blocks are left out because savePlan deletes them before it inserts the drafts, so
    // what they hold must be free to be planned again.
    std::vector<Block> used;
    std::copy_if(state_.blocks->begin(), state_.blocks->end(), std::back_inserter(used),
                 [](const Block& b) { return b.status != "planned"; });
    request.tasksFirst =
        tasksFirstQueue(*state_.tasks, state_.today, settings.quickTasksMinutes, used);
    for (const auto& habit : *state_.habits) {
        if (habit.active && contains(habitIds, habit.id)) {
            request.habits.push_back(habit);
        }
    }
    // A habit counts as done through a log of today or through a block that is no longer planned,
    // even a skipped or running one. The list may therefore hold the same id twice.
    for (const auto& log : *state_.habitLogs) {
        if (log.date == state_.today) {
            request.doneHabitIds.push_back(log.habitId);
        }
    }
    for (const auto& block : used) {
        if (block.habitId) {
            request.doneHabitIds.push_back(*block.habitId);
        }
    }
    return planSession(request);
}

// Replaces the pending part of today's plan with the drafts. Blocks that were started, done or
// skipped stay as they are.
void ApplicationStore::savePlan(const std::string& energy,
                                const std::vector<std::string>& focusProjectIds,
                                const std::vector<BlockDraft>& drafts, double minutes) {
    transact([&] {
        auto& r = repos();
        // Has to be read before state_.plan is replaced below, as it decides which event is
        // logged.
        const bool existed = state_.plan != nullptr;
        const Instant now = now_();
        const auto sessionMinutes = roundHalfUp(minutes);

        DayPlan plan = r.dayPlans.upsert(state_.today, energy, focusProjectIds);
        r.dayPlans.setSession(plan.id, now, sessionMinutes);
        // The plan came back from upsert before setSession ran, so the session values are set
        // again on the copy meant for state_.
        plan.sessionStartedAt = now;
        plan.sessionMinutes = sessionMinutes;
        plan.updatedAt = now;
        // Has to come before the count, so that kept covers only blocks that are no longer
        // planned. With two finished and one running block kept is 3, and a draft with sortOrder 0
        // is stored with 3.
        r.blocks.removePending(plan.id);
        const auto kept = static_cast<std::int64_t>(r.blocks.listByPlan(plan.id).size());
        auto blocks = draftsToBlocks(drafts, plan.id, newId, now);
        for (auto& block : blocks) {
            block.sortOrder += kept;
        }
        r.blocks.insertMany(blocks);

        const auto count = static_cast<std::int64_t>(blocks.size());
        appendEvent(existed ? "plan_updated" : "plan_created",
                    {{"planId", plan.id}, {"energy", energy}, {"blocks", count}});
        appendEvent("session_planned",
                    {{"planId", plan.id}, {"minutes", sessionMinutes}, {"blocks", count}});
        if (static_cast<double>(sessionMinutes) != state_.settings->sessionMinutes) {
            // The prompt proposes the same length next time.
            updateSettings({{"sessionMinutes", sessionMinutes}});
        }

        state_.plan = share(std::move(plan));
        reloadBlocks();
        replanRemaining();
        notifyListeners();
    });
}

// Reach::memory joins no database transaction, because the flag lives in state_ alone. Called
// inside a larger action, it is still undone with the rest if that action fails.
void ApplicationStore::openSessionPrompt() {
    transact(Reach::memory, [&] { state_.sessionPromptOpen = true; });
}

void ApplicationStore::closeSessionPrompt() {
    transact(Reach::memory, [&] { state_.sessionPromptOpen = false; });
}

// Plans and starts in one action, so a failing start takes the new plan back as well. savePlan
// must come first, because startBlock picks the next planned block from state_.blocks. With
// starter, the first block runs for starterMinutes instead of its planned length.
void ApplicationStore::startSession(double minutes, bool starter) {
    transact([&] {
        closeSessionPrompt();
        // Today's plan supplies energy and focus. Without one they are "medium" and
        // suggestFocus(), which also steps in when the plan has an empty focus list.
        const std::string energy = state_.plan ? state_.plan->energyLevel : "medium";
        const auto focus = state_.plan && !state_.plan->focusProjectIds.empty()
                               ? state_.plan->focusProjectIds
                               : suggestFocus();
        std::vector<std::string> habitIds;
        for (const auto& habit : *state_.habits) {
            if (habit.active) {
                habitIds.push_back(habit.id);
            }
        }
        savePlan(energy, focus, draftSession(minutes, energy, focus, habitIds), minutes);
        startBlock(std::nullopt,
                   starter ? std::optional(state_.settings->starterMinutes) : std::nullopt);
    });
}

// Takes up the blocks that are still planned as a session starting now, with their remaining
// minutes as its length; no new blocks are drafted.
void ApplicationStore::continueSession(bool starter) {
    transact([&] {
        closeSessionPrompt();
        // The prompt is closed even when there is no plan to continue.
        if (!state_.plan) {
            return;
        }
        const Instant now = now_();
        const auto minutes = remainingPlannedMinutes(*state_.blocks);
        repos().dayPlans.setSession(state_.plan->id, now, minutes);
        appendEvent("session_continued", {{"planId", state_.plan->id}, {"minutes", minutes}});
        DayPlan plan = *state_.plan;
        plan.sessionStartedAt = now;
        plan.sessionMinutes = minutes;
        plan.updatedAt = now;
        state_.plan = share(std::move(plan));

        replanRemaining();
        startBlock(std::nullopt,
                   starter ? std::optional(state_.settings->starterMinutes) : std::nullopt);
    });
}

// Does nothing while a block runs. A live session with a planned block left goes straight on;
// otherwise the user is asked, and minutes is not passed on to the prompt.
void ApplicationStore::quickStart(std::optional<double> minutes) {
    transact([&] {
        if (state_.active) {
            return;
        }
        if (sessionLive() && nextPlannedBlock(*state_.blocks)) {
            startBlock(std::nullopt, minutes);
            return;
        }
        openSessionPrompt();
        // The lambda holds its own copy of ports_, so it does not need the store when it runs.
        defer([ports = ports_] { ports->showMainWindow(); });
    });
}

// The qm:: prefix is needed: inside the class the bare name would find this member and not the
// free function. The plan is passed as a raw pointer and may be null.
bool ApplicationStore::sessionLive(std::optional<Instant> at) const {
    return qm::sessionLive(*state_.blocks, state_.plan.get(), at.value_or(now_()),
                           state_.settings->sessionGapMinutes);
}

// Starts the given block, or the next planned one when no id is given, and ends a running block
// first. A value in minutes replaces the planned length and marks the timer as short.
void ApplicationStore::startBlock(std::optional<std::string> blockId,
                                  std::optional<double> minutes) {
    transact([&] {
        // Only a block still waiting can be started: restarting a finished one
        // would overwrite what it recorded. The target is settled before the
        // running block is touched, so a request that cannot be met changes nothing.
        const auto findTarget = [&]() -> std::optional<Block> {
            if (!blockId) {
                return nextPlannedBlock(*state_.blocks);
            }
            for (const auto& b : *state_.blocks) {
                if (b.id == *blockId && b.status == "planned" && !b.deletedAt) {
                    return b;
                }
            }
            return std::nullopt;
        };
        auto target = findTarget();
        if (!target) {
            return;
        }
        const double length = minutes.value_or(static_cast<double>(target->plannedMinutes));
        startTimer(0, length); // fails on a non-positive length before anything is written

        if (state_.active) {
            // A block that has reached its bell counts as completed; one replaced earlier counts
            // as skipped.
            const bool atBell = currentTimerView(state_, now_()).phase == TimerPhase::bell;
            finishActive(atBell ? "completed" : "skipped");
            // finishActive replans the day, so a second search without an id could settle on
            // another block. Fixing the id keeps the choice made above.
            blockId = target->id;
            target = findTarget(); // finishing may have loaded another day
            // Only the start is dropped here; the block that was just finished stays finished.
            if (!target) {
                return;
            }
        }

        const Instant now = now_();
        BlockTimer timer = startTimer(now, length, target->id, target->kind);
        if (minutes) {
            timer.isShort = true;
        }
        // The timer gets length as it is, but the block stores whole minutes. Starting a 25-minute
        // block with minutes 5 stores 5 as its planned length.
        const auto plannedMinutes = roundHalfUp(length);
        repos().blocks.update(target->id, {.plannedMinutes = plannedMinutes,
                                           .actualStart = std::optional<Instant>(now),
                                           .status = "active"});

        // lateByMs never goes below 0: a block planned for 10:00 gives 0 when started at 9:58 and
        // 180000 when started at 10:03.
        Json payload = {{"blockId", target->id},
                        {"kind", target->kind},
                        {"projectId", optionalText(target->projectId)},
                        {"habitId", optionalText(target->habitId)},
                        {"lateByMs", std::max<Instant>(0, now - target->plannedStart)}};
        if (minutes) {
            payload["starter"] = true;
            payload["minutes"] = minutesJson(*minutes);
        }
        appendEvent("block_started", payload);

        // Mirrors the row in memory without reading it back, so a column added to the update above
        // has to be set here too.
        Block started = *target;
        started.status = "active";
        started.actualStart = now;
        started.plannedMinutes = plannedMinutes;
        started.updatedAt = now;
        state_.blocks = share(replaced(*state_.blocks, started));
        state_.lastFinished = nullptr;

        // Takes started and not target, whose status is still "planned".
        storeActiveTimer(started, timer);
        replanRemaining();
        notifyListeners();

        if (state_.settings->openMiniTimerOnStart) {
            defer([ports = ports_] { ports->showMiniTimer(); });
        }
    });
}

// Without a running block the same control acts as a start button through quickStart.
void ApplicationStore::togglePause() {
    transact([&] {
        if (!state_.active) {
            quickStart();
            return;
        }
        // This is a second reference to the shared value, so its block and timer stay valid even
        // when state_.active is replaced.
        const auto active = state_.active;
        const auto changed = togglePauseTimer(active->timer, now_());
        if (!changed) {
            return;
        }
        appendEvent(changed->status == "paused" ? "block_paused" : "block_resumed",
                    {{"blockId", active->block.id}});
        storeActiveTimer(active->block, *changed);
        replanRemaining();
        notifyListeners();
    });
}

// Logged as block_resumed like a plain resume in togglePause; the starter and minutes keys tell
// the two apart.
void ApplicationStore::runActiveFor(double minutes) {
    transact([&] {
        if (!state_.active) {
            return;
        }
        const auto active = state_.active;
        const auto changed = runTimerFor(active->timer, now_(), minutes);
        if (!changed) {
            return;
        }
        appendEvent(
            "block_resumed",
            {{"blockId", active->block.id}, {"starter", true}, {"minutes", minutesJson(minutes)}});
        storeActiveTimer(active->block, *changed);
        replanRemaining();
        notifyListeners();
    });
}

// Returns false when no block runs or extendTimer gives no changed timer; in both cases nothing is
// logged or stored.
bool ApplicationStore::extend() {
    return transact([&] {
        if (!state_.active) {
            return false;
        }
        const auto active = state_.active;
        const auto changed = extendTimer(active->timer, timerConfig(*state_.settings));
        if (!changed) {
            return false;
        }
        // extendedMs is a running total, so the difference gives this extension alone: going from
        // 300000 to 600000 logs 5 minutes, not 10.
        const double minutes = static_cast<double>(changed->extendedMs - active->timer.extendedMs) /
                               static_cast<double>(msPerMinute);
        appendEvent("block_extended", {{"blockId", active->block.id},
                                       {"minutes", minutesJson(minutes)},
                                       {"projectId", optionalText(active->block.projectId)}});
        storeActiveTimer(active->block, *changed);
        replanRemaining();
        notifyListeners();
        return true;
    });
}

// Closes the running block in the database and in memory, then handles breadcrumb, habit log and
// celebration, and last reloads and replans the day. The reason "skipped" gives the status
// skipped; any other reason gives done.
void ApplicationStore::finishActive(const std::string& reason,
                                    const std::optional<std::string>& breadcrumb,
                                    const std::optional<std::string>& habitResult) {
    transact([&] {
        if (!state_.active) {
            return;
        }
        auto& r = repos();
        // The block is copied because it is needed after state_.active is cleared. timer is only a
        // reference into that value, so it must not be used past that point.
        const Block block = state_.active->block;
        const BlockTimer& timer = state_.active->timer;
        const Instant now = now_();
        const auto ended = endTimer(timer, now, reason);
        // When endTimer returns nothing, the minutes are taken from the timer as it stands.
        const std::int64_t minutes = timerElapsedMinutes(ended.value_or(timer), now);
        const std::string status = reason == "skipped" ? "skipped" : "done";

        r.blocks.update(block.id, {.actualEnd = std::optional<Instant>(now),
                                   .actualMinutes = std::optional<std::int64_t>(minutes),
                                   .status = status});
        // The timer column needs its own call, since update does not cover it.
        r.blocks.setTimer(block.id, std::nullopt);
        appendEvent(status == "skipped" ? "block_skipped" : "block_completed",
                    {{"blockId", block.id},
                     {"kind", block.kind},
                     {"projectId", optionalText(block.projectId)},
                     {"habitId", optionalText(block.habitId)},
                     {"minutes", minutes}});

        Block finished = block;
        finished.status = status;
        finished.actualEnd = now;
        finished.actualMinutes = minutes;
        finished.updatedAt = now;
        state_.blocks = share(replaced(*state_.blocks, finished));
        state_.active = nullptr;
        state_.lastFinished = share(
            LastFinished{block.id, block.kind, block.projectId, block.habitId, minutes, status});

        // A breadcrumb needs a project, and one made of blanks alone is dropped. Other text is
        // passed on untrimmed.
        if (breadcrumb && block.projectId && !trimBlanks(*breadcrumb).empty()) {
            saveBreadcrumb(*block.projectId, *breadcrumb);
        }
        // A habit result takes the place of the blockDone celebration. Skipped blocks and kinds
        // other than work get none here.
        if (habitResult && block.habitId) {
            logHabit(*block.habitId, *habitResult);
        } else if (block.kind == "work" && status == "done") {
            std::string projectName;
            for (const auto& p : *state_.projects) {
                if (block.projectId && p.id == *block.projectId) {
                    projectName = p.name;
                }
            }
            celebrate("celebrate", "blockDone", {{"minutes", minutes}, {"project", projectName}},
                      true);
            sound("success");
        }

        if (state_.plan && block.dayPlanId == state_.plan->id) {
            reloadBlocks();
        } else {
            // Left over from another day: the day on screen is stale.
            loadDay();
        }
        replanRemaining();

        // Checked after the reload and replan, so it sees the current blocks. The session ends
        // with a celebration only if its last block was done, not skipped, and some focus minutes
        // were counted.
        if (status == "done" && !nextPlannedBlock(*state_.blocks) && state_.plan &&
            state_.plan->sessionStartedAt) {
            const auto total = sessionFocusMinutes(*state_.blocks, state_.plan.get());
            if (total > 0) {
                celebrate("celebrate", "sessionDone", {{"minutes", total}}, true);
            }
        }
        notifyListeners();
    });
}

// The gap waits in memory for resolveAway; a later call overwrites it and does not add to it.
void ApplicationStore::setAwayGap(std::int64_t ms) {
    transact(Reach::memory, [&] { state_.awayGapMs = ms; });
}

// With count the time away stays in the timer; without it, discountAway takes the gap off. The gap
// is cleared first in either case, so a second answer cannot subtract it again, and a failing
// action restores it from the snapshot.
void ApplicationStore::resolveAway(bool count) {
    transact([&] {
        const std::int64_t gap = state_.awayGapMs;
        state_.awayGapMs = 0;
        if (count || !state_.active || gap <= 0) {
            return;
        }
        const auto active = state_.active;
        const auto changed = discountAway(active->timer, gap);
        if (!changed) {
            return;
        }
        storeActiveTimer(active->block, *changed);
        replanRemaining();
        notifyListeners();
    });
}

// Clears memory alone; the row written by finishActive stays.
void ApplicationStore::clearLastFinished() {
    transact(Reach::memory, [&] { state_.lastFinished = nullptr; });
}

} // namespace qm
