// Editing today's plan block by block. Two work blocks never meet without a
// habit or a short break between them, and every edit reflows the rest.

#include "planning/block_order.h"
#include "planning/focus_selection.h"
#include "planning/session_planner.h"
#include "planning/tasks.h"
#include "state/application_store.h"
#include "storage/repositories.h"

#include <algorithm>
#include <variant>

namespace qm {

namespace {

// The pointer leads into the given list and is valid only while that list lives unchanged, so
// finish with it before reloading the blocks. An unknown id gives null.
const Block* findBlock(const std::vector<Block>& blocks, const std::string& id) {
    const auto it =
        std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) { return b.id == id; });
    return it == blocks.end() ? nullptr : &*it;
}

// The list doTaskNext lays out: blocks already stored and drafts still to insert.
using PlanItem = std::variant<Block, BlockDraft>;

// The lambda names its return type because without it each visit would return a copy, and the
// reference handed back would dangle.
const std::string& kindOf(const PlanItem& item) {
    return std::visit([](const auto& v) -> const std::string& { return v.kind; }, item);
}

} // namespace

// Picks what goes between two work blocks. Habits logged today, habits in a block that was not
// skipped and those the caller names are left out. A habit whose block was skipped can therefore
// be offered again, unless it was logged.
BlockDraft
ApplicationStore::nextTransition(const std::vector<std::string>& excludedHabitIds) const {
    std::vector<std::string> excluded;
    for (const auto& log : *state_.habitLogs) {
        if (log.date == state_.today && !log.deletedAt) {
            excluded.push_back(log.habitId);
        }
    }
    for (const auto& b : *state_.blocks) {
        if (b.habitId && b.status != "skipped") {
            excluded.push_back(*b.habitId);
        }
    }
    excluded.insert(excluded.end(), excludedHabitIds.begin(), excludedHabitIds.end());
    return nextTransitionDraft(*state_.habits, excluded, state_.settings->breakMinutes);
}

std::optional<std::string> ApplicationStore::nextWorkProject(
    const std::vector<std::string>& focusProjectIds,
    const std::vector<std::optional<std::string>>& blockProjectIds) const {
    std::vector<ProjectWeight> candidates;
    for (const auto& id : focusProjectIds) {
        // A focus project missing from the loaded list still takes part, with the plain weight of
        // 1.
        double weight = 1;
        for (const auto& p : *state_.projects) {
            if (p.id == id) {
                weight = p.rotationWeight;
            }
        }
        candidates.push_back({id, weight});
    }
    // A block without a project still takes its place in the day's order.
    std::vector<std::string> used;
    used.reserve(blockProjectIds.size());
    for (const auto& id : blockProjectIds) {
        used.push_back(id.value_or(""));
    }
    return leastSharedProject(candidates, used);
}

void ApplicationStore::addBlock(const BlockRequest& request) {
    transact([&] {
        const DayPlan plan = ensurePlan();
        // This refers to the list as it was before the insert. Every use of it comes before
        // reloadBlocks, which may replace that list.
        const std::vector<Block>& blocks = *state_.blocks;

        std::optional<std::string> projectId;
        // A project named in the request wins. Otherwise the rotation picks one, but only for
        // plain work: a block for a task or for the quick tasks stays without a project.
        if (request.projectId) {
            projectId = *request.projectId;
        } else if (request.kind == "work" && !request.taskId && request.label != tasksLabel) {
            std::vector<std::optional<std::string>> dayProjects;
            for (const auto& b : blocks) {
                if (b.kind == "work") {
                    dayProjects.push_back(b.projectId);
                }
            }
            projectId = nextWorkProject(plan.focusProjectIds, dayProjects);
        }

        std::vector<BlockDraft> drafts;
        if (request.kind == "work") {
            // Looks past skipped blocks at the end, since they gave no rest. After work and then a
            // skipped habit, new work still gets a transition before it.
            const auto lastRun = std::find_if(blocks.rbegin(), blocks.rend(),
                                              [](const Block& b) { return b.status != "skipped"; });
            if (lastRun != blocks.rend() && lastRun->kind == "work") {
                drafts.push_back(nextTransition());
            }
        }
        BlockDraft block;
        block.kind = request.kind;
        block.projectId = projectId;
        block.habitId = request.habitId;
        block.taskId = request.taskId;
        block.label = request.label;
        block.plannedMinutes = roundHalfUp(request.minutes);
        drafts.push_back(block);

        const Instant now = now_();
        Instant cursor = now;
        std::int64_t firstOrder = 0;
        if (!blocks.empty()) {
            const Block& last = blocks.back();
            // Starts after the last block, or now if that time has passed. If the last block
            // starts at 10:00 and takes 25 minutes, the new one starts at 10:25 when it is 10:10,
            // and at 10:40 when it is 10:40.
            cursor = std::max(now, last.plannedStart + last.plannedMinutes * msPerMinute);
            firstOrder = last.sortOrder + 1;
        }
        // Each draft starts where the one before it ends, so a 5 minute break at 10:25 puts the
        // work at 10:30.
        for (auto& d : drafts) {
            d.plannedStart = cursor;
            cursor += d.plannedMinutes * msPerMinute;
        }
        auto rows = draftsToBlocks(drafts, plan.id, newId, now);
        // Moves the new rows behind the stored ones. If the last block has order 4, a row numbered
        // 1 becomes 6.
        for (auto& b : rows) {
            b.sortOrder += firstOrder;
        }
        repos().blocks.insertMany(rows);
        reloadBlocks();
        replanRemaining();
        notifyListeners();
    });
}

void ApplicationStore::setBlockProject(const std::string& blockId,
                                       const std::optional<std::string>& projectId) {
    transact([&] {
        if (!findBlock(*state_.blocks, blockId)) {
            return;
        }
        BlockPatch patch;
        // The outer optional says that the project is to be written, the inner one holds the
        // value. Passing no project thus clears the field instead of leaving it alone.
        patch.projectId.emplace(projectId);
        repos().blocks.update(blockId, patch);
        reloadBlocks();
        notifyListeners();
    });
}

void ApplicationStore::moveBlock(const std::string& blockId, int step) {
    transact([&] {
        // Anchored blocks are taken out first, so a step counts only blocks that may move. With A,
        // an anchored habit and B, moving A by 1 swaps it with B and the habit keeps its place.
        std::vector<Block> candidates = plannedBlocks(*state_.blocks);
        std::erase_if(candidates, [](const Block& b) { return b.anchored; });
        const auto it = std::find_if(candidates.begin(), candidates.end(),
                                     [&](const Block& b) { return b.id == blockId; });
        if (it == candidates.end()) {
            return;
        }
        const auto from = it - candidates.begin();
        const auto to = from + step;
        // A step past either end does nothing; it does not stop at the edge.
        if (to < 0 || to >= static_cast<std::ptrdiff_t>(candidates.size())) {
            return;
        }
        const Block a = candidates[static_cast<std::size_t>(from)];
        const Block b = candidates[static_cast<std::size_t>(to)];
        // Start and order are swapped together so that both give the same sequence. When the two
        // blocks differ in length, the swapped starts no longer fit, which is why the reflow
        // follows.
        repos().blocks.update(a.id, {.plannedStart = b.plannedStart, .sortOrder = b.sortOrder});
        repos().blocks.update(b.id, {.plannedStart = a.plannedStart, .sortOrder = a.sortOrder});
        reloadBlocks();
        replanRemaining();
        notifyListeners();
    });
}

void ApplicationStore::removeBlock(const std::string& blockId) {
    transact([&] {
        // Only a block still waiting: deleting the running one would leave its
        // timer ticking for a row that no longer exists, and deleting a finished
        // one (seen on a screen not yet refreshed) would lose the work it holds.
        const Block* block = findBlock(*state_.blocks, blockId);
        if (!block || block->status != "planned") {
            return;
        }
        repos().blocks.remove(blockId);
        reloadBlocks();
        replanRemaining();
        notifyListeners();
    });
}

void ApplicationStore::skipPlanned(const std::string& blockId) {
    transact([&] {
        const Block* block = findBlock(*state_.blocks, blockId);
        // Only a block that never ran: a running one is skipped through its timer.
        if (!block || block->status != "planned") {
            return;
        }
        // The row stays in the plan as skipped with zero minutes worked, whereas removeBlock
        // deletes it.
        BlockPatch patch;
        patch.actualMinutes.emplace(0);
        patch.status = "skipped";
        repos().blocks.update(blockId, patch);
        appendEvent("block_skipped", {{"blockId", blockId}, {"planned", true}});
        reloadBlocks();
        replanRemaining();
        notifyListeners();
    });
}

// Puts the task's block at the head of what is still planned, then the other movable blocks in
// their old order. It walks that list to add transitions where work would meet work, numbers the
// result, stores it and lets the reflow set the real times.
void ApplicationStore::doTaskNext(const std::string& taskId) {
    transact([&] {
        const auto& tasks = *state_.tasks;
        const auto found =
            std::find_if(tasks.begin(), tasks.end(), [&](const Task& t) { return t.id == taskId; });
        // A task ticked off meanwhile has no place in the plan any more.
        if (found == tasks.end() || found->done) {
            return;
        }
        const Task task = *found;
        if (task.urgency != "today") {
            repos().tasks.update(task.id, {.urgency = std::string("today")});
        }
        const DayPlan plan = ensurePlan();
        const std::vector<Block> blocks = *state_.blocks;
        const std::vector<Block> planned = plannedBlocks(blocks);
        // Quick tasks share one block, so a planned block of that kind serves this task too. A
        // larger task needs a block that carries its own id.
        const bool quick = taskSize(task) == "quick";
        const Instant now = now_();

        const auto existing = std::find_if(planned.begin(), planned.end(), [&](const Block& b) {
            return quick ? isQuickTasksBlock(b) : b.taskId == task.id;
        });
        std::vector<PlanItem> order;
        // A block already planned is moved to the front, not added a second time, even if it is
        // anchored.
        if (existing != planned.end()) {
            order.emplace_back(*existing);
        } else if (quick) {
            order.emplace_back(
                workDraft(std::nullopt, now, state_.settings->quickTasksMinutes, tasksLabel));
        } else {
            BlockDraft d =
                workDraft(std::nullopt, now, blockMinutesFor(plan.energyLevel, *state_.settings));
            d.taskId = task.id;
            order.emplace_back(d);
        }
        for (const auto& b : planned) {
            // Other anchored blocks are left out of the new order, and this method does not write
            // to them.
            if (!b.anchored && (existing == planned.end() || b.id != existing->id)) {
                order.emplace_back(b);
            }
        }

        // The walk starts from the latest block that is running or finished, so the task's block
        // also gets a transition when work came just before it. If nothing has run yet, the first
        // block gets none.
        std::optional<std::string> previousKind;
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
            if (it->status == "active" || it->status == "done") {
                previousKind = it->kind;
                break;
            }
        }
        std::vector<PlanItem> walked;
        std::vector<std::string> insertedHabits;
        for (const auto& item : order) {
            if (kindOf(item) == "work" && previousKind == "work") {
                // Drafts are not in the state yet, so habits placed during this walk are passed
                // along; otherwise the same habit could be offered twice.
                BlockDraft transition = nextTransition(insertedHabits);
                if (transition.habitId) {
                    insertedHabits.push_back(*transition.habitId);
                }
                walked.emplace_back(std::move(transition));
            }
            // Takes the kind of the item itself, not of the transition before it. After finished
            // work, the order work, habit, work, work becomes transition, work, habit, work,
            // transition, work.
            previousKind = kindOf(item);
            walked.push_back(item);
        }

        // Blocks no longer waiting keep the numbers below this one. With three of them, the walked
        // items are numbered from 3.
        const auto base = static_cast<std::int64_t>(std::count_if(
            blocks.begin(), blocks.end(), [](const Block& b) { return b.status != "planned"; }));
        std::vector<BlockDraft> drafts;
        std::vector<std::pair<std::size_t, std::size_t>> draftSlots; // draft index -> position
        for (std::size_t k = 0; k < walked.size(); ++k) {
            // draftsToBlocks takes only drafts, so each one's place among all items is noted here.
            // For draft, stored, draft the slots are 0 to 0 and 1 to 2, and the stored block
            // between them gets base + 1.
            if (const auto* d = std::get_if<BlockDraft>(&walked[k])) {
                drafts.push_back(*d);
                draftSlots.emplace_back(drafts.size() - 1, k);
            }
        }
        auto inserted = draftsToBlocks(drafts, plan.id, newId, now);
        for (const auto& [index, position] : draftSlots) {
            inserted[index].sortOrder = base + static_cast<std::int64_t>(position);
            inserted[index].plannedStart = now + static_cast<Instant>(position);
        }
        repos().blocks.insertMany(inserted);
        // Placeholder starts only keep the order until the reflow below places them.
        for (std::size_t k = 0; k < walked.size(); ++k) {
            if (const auto* b = std::get_if<Block>(&walked[k])) {
                const auto sortOrder = base + static_cast<std::int64_t>(k);
                const Instant start = now + static_cast<Instant>(k);
                if (b->sortOrder != sortOrder || b->plannedStart != start) {
                    repos().blocks.update(b->id, {.plannedStart = start, .sortOrder = sortOrder});
                }
            }
        }
        reloadBlocks();
        reloadTasks();
        replanRemaining();
        notifyListeners();
    });
}

} // namespace qm
