/*
 * Edits the plan editor's list by building new lists: the caller's drafts are read, not changed.
 * Edits to the order or the set of drafts arrange a list and hand it to layOut, where reflowBlocks
 * works out starts and lengths and the outcome is sorted by start. Keys tie those results back to
 * their drafts, so they must be unique within a list. A move or removal that finds nothing to
 * change returns the list as it came, without a new layout.
 */
#include "planning/draft_editing.h"

#include "planning/replanning.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace qm {
namespace {

// The editor shows no session end, so nothing is ever marked as overflowing.
constexpr Instant noEnd = 9'007'199'254'740'991;
// Length for a habit draft whose id is absent or matches no habit in the context.
constexpr std::int64_t unknownHabitMinutes = 5;

// Lays the drafts out in the given order; the result is sorted by start.
DraftList layOut(const DraftList& ordered, const DraftLayout& layout) {
    if (ordered.empty()) {
        return ordered;
    }
    Instant earliest = ordered.front().draft.plannedStart;
    std::vector<ReflowItem> items;
    items.reserve(ordered.size());
    for (const KeyedDraft& entry : ordered) {
        earliest = std::min(earliest, entry.draft.plannedStart);
        items.push_back({entry.key, entry.draft.kind, entry.draft.anchored, entry.draft.anchorAt,
                         entry.draft.plannedMinutes});
    }
    // A list starting in the future keeps its start, while one already begun moves up to now: with
    // an earliest start of 10:00, the layout begins at 10:00 when it is 09:00, but at 11:00 when
    // it is 11:00.
    const Instant from = std::max(layout.now, earliest);
    // The fields reflowBlocks does not give back, such as project and habit, are copied from the
    // original draft. The pointers stay valid because ordered outlives the map.
    std::unordered_map<std::string, const KeyedDraft*> byKey;
    for (const KeyedDraft& entry : ordered) {
        byKey.emplace(entry.key, &entry);
    }

    DraftList placed;
    placed.reserve(ordered.size());
    for (const ReflowResult& result : reflowBlocks(items, from, noEnd, layout.minWorkMinutes)) {
        KeyedDraft entry = *byKey.at(result.id);
        entry.draft.plannedStart = result.plannedStart;
        entry.draft.plannedMinutes = result.plannedMinutes;
        entry.draft.overflow = result.overflow;
        placed.push_back(std::move(entry));
    }
    // The sort is stable, so drafts with equal starts keep the order reflowBlocks gave them.
    std::stable_sort(placed.begin(), placed.end(), [](const KeyedDraft& a, const KeyedDraft& b) {
        return a.draft.plannedStart < b.draft.plannedStart;
    });
    return placed;
}

// The floating drafts in list order, then the pinned ones.
DraftList floatingFirst(const DraftList& drafts) {
    // With pinned drafts last, floating neighbours are adjacent even when a pinned one lies
    // between them in time: F1, P, F2 becomes F1, F2, P.
    DraftList ordered;
    ordered.reserve(drafts.size());
    std::copy_if(drafts.begin(), drafts.end(), std::back_inserter(ordered),
                 [](const KeyedDraft& entry) { return !entry.draft.anchored; });
    std::copy_if(drafts.begin(), drafts.end(), std::back_inserter(ordered),
                 [](const KeyedDraft& entry) { return entry.draft.anchored; });
    return ordered;
}

bool isWork(const KeyedDraft& entry) {
    return entry.draft.kind == "work";
}

std::int64_t habitMinutes(const std::vector<Habit>& habits, const std::optional<std::string>& id) {
    const auto found = std::find_if(habits.begin(), habits.end(),
                                    [&](const Habit& habit) { return id && habit.id == *id; });
    return found == habits.end() ? unknownHabitMinutes : found->defaultMinutes;
}

} // namespace

std::string DraftKeys::next() {
    // The counter only goes up, so the key of a removed draft is not handed out again; the first
    // key is d1.
    return "d" + std::to_string(++counter_);
}

DraftList withKeys(const std::vector<BlockDraft>& drafts, DraftKeys& keys) {
    DraftList keyed;
    keyed.reserve(drafts.size());
    for (const BlockDraft& draft : drafts) {
        keyed.push_back({keys.next(), draft});
    }
    return keyed;
}

DraftList reflowDrafts(const DraftList& drafts, const DraftLayout& layout) {
    return layOut(drafts, layout);
}

DraftList moveDraft(const DraftList& drafts, const std::string& key, int step,
                    const DraftLayout& layout) {
    DraftList ordered = floatingFirst(drafts);
    const auto floatingEnd =
        std::find_if(ordered.begin(), ordered.end(),
                     [](const KeyedDraft& entry) { return entry.draft.anchored; });
    const auto floatingCount = std::distance(ordered.begin(), floatingEnd);
    const auto found = std::find_if(ordered.begin(), floatingEnd,
                                    [&](const KeyedDraft& entry) { return entry.key == key; });
    if (found == floatingEnd) {
        return drafts;
    }
    const auto from = std::distance(ordered.begin(), found);
    const auto to = from + step;
    // The bound is the floating count, not the list size: with three floating drafts, index 2 plus
    // 1 gives 3, which is refused even when a pinned draft sits there.
    if (step == 0 || to < 0 || to >= floatingCount) {
        return drafts;
    }
    std::swap(ordered[static_cast<std::size_t>(from)], ordered[static_cast<std::size_t>(to)]);
    // The swapped drafts still hold their old starts, but the layout reads those just to find
    // where the list begins; the new starts follow from the order.
    return layOut(ordered, layout);
}

DraftList removeDraft(const DraftList& drafts, const std::string& key, const DraftLayout& layout) {
    DraftList kept;
    kept.reserve(drafts.size());
    std::copy_if(drafts.begin(), drafts.end(), std::back_inserter(kept),
                 [&](const KeyedDraft& entry) { return entry.key != key; });
    if (kept.size() == drafts.size()) {
        return drafts;
    }
    return layOut(kept, layout);
}

// No layout is needed because the project is not among the fields passed to reflowBlocks. An empty
// projectId clears the project, and an unknown key gives back an equal copy.
DraftList setDraftProject(const DraftList& drafts, const std::string& key,
                          const std::optional<std::string>& projectId) {
    DraftList changed = drafts;
    for (KeyedDraft& entry : changed) {
        if (entry.key == key) {
            entry.draft.projectId = projectId;
        }
    }
    return changed;
}

DraftList addDraft(const DraftList& drafts, const DraftAddition& addition,
                   const AdditionContext& context, DraftKeys& keys, const DraftLayout& layout) {
    const bool work = addition.kind == "work" || addition.kind == "tasks";
    // New drafts start where the list ends, so they never pull the layout earlier.
    Instant start = layout.now;
    for (const KeyedDraft& entry : drafts) {
        start =
            std::max(start, entry.draft.plannedStart + entry.draft.plannedMinutes * msPerMinute);
    }

    DraftList added;
    // Pinned drafts are skipped because the new block is queued behind the last floating one,
    // whatever is pinned after it.
    const auto lastFloating =
        std::find_if(drafts.rbegin(), drafts.rend(),
                     [](const KeyedDraft& entry) { return !entry.draft.anchored; });
    if (work && lastFloating != drafts.rend() && isWork(*lastFloating) && context.nextTransition) {
        std::vector<std::string> habitIds;
        for (const KeyedDraft& entry : drafts) {
            if (entry.draft.kind == "habit" && entry.draft.habitId) {
                habitIds.push_back(*entry.draft.habitId);
            }
        }
        BlockDraft transition = context.nextTransition(habitIds);
        // Any pinning set by the callback is dropped, so the transition is queued as a floating
        // draft directly before the new block.
        transition.anchored = false;
        transition.anchorAt.reset();
        transition.plannedStart = start;
        added.push_back({keys.next(), transition});
    }

    BlockDraft block;
    block.plannedStart = start;
    if (addition.kind == "work") {
        std::vector<std::optional<std::string>> projects;
        for (const KeyedDraft& entry : drafts) {
            if (isWork(entry)) {
                projects.push_back(entry.draft.projectId);
            }
        }
        block =
            workDraft(context.nextWorkProject ? context.nextWorkProject(projects) : std::nullopt,
                      start, context.workMinutes);
    } else if (addition.kind == "tasks") {
        block = workDraft(std::nullopt, start, context.quickTasksMinutes, tasksLabel);
    } else if (addition.kind == "habit") {
        block.kind = "habit";
        block.habitId = addition.habitId;
        block.plannedMinutes = habitMinutes(context.habits, addition.habitId);
    } else {
        // Any kind other than the three above becomes a break.
        block = breakDraft(breakLabel, start, context.breakMinutes);
    }
    added.push_back({keys.next(), block});

    // Same order as floatingFirst, with the additions between the two groups; the sort in layOut
    // then puts pinned drafts back in their place in time.
    DraftList ordered;
    ordered.reserve(drafts.size() + added.size());
    std::copy_if(drafts.begin(), drafts.end(), std::back_inserter(ordered),
                 [](const KeyedDraft& entry) { return !entry.draft.anchored; });
    ordered.insert(ordered.end(), added.begin(), added.end());
    std::copy_if(drafts.begin(), drafts.end(), std::back_inserter(ordered),
                 [](const KeyedDraft& entry) { return entry.draft.anchored; });
    return layOut(ordered, layout);
}

} // namespace qm
