#include "planning/replanning.h"

#include "planning/block_draft.h"
#include "planning/block_order.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

// 2^53 - 1: the largest instant every consumer represents exactly.
constexpr Instant noEnd = 9'007'199'254'740'991;

} // namespace

HabitsById indexHabits(const std::vector<Habit>& habits) {
    HabitsById byId;
    byId.reserve(habits.size());
    for (const Habit& h : habits) {
        byId.emplace(h.id, h);
    }
    return byId;
}

std::vector<ReflowResult> reflowBlocks(const std::vector<ReflowItem>& items, Instant from,
                                       Instant endsAt, double minWorkMinutes) {
    std::vector<const ReflowItem*> floating;
    std::vector<const ReflowItem*> anchored;
    for (const ReflowItem& item : items) {
        (item.anchored ? anchored : floating).push_back(&item);
    }
    std::stable_sort(anchored.begin(), anchored.end(),
                     [from](const ReflowItem* a, const ReflowItem* b) {
                         return a->anchorAt.value_or(from) < b->anchorAt.value_or(from);
                     });

    std::vector<ReflowResult> results;
    results.reserve(items.size());
    Instant cursor = from;
    const auto place = [&](const ReflowItem& item, Instant start, std::int64_t minutes) {
        results.push_back({item.id, start, minutes, !item.anchored && start >= endsAt});
        cursor = start + minutes * msPerMinute;
    };
    const auto placeAnchored = [&](const ReflowItem& item) {
        place(item, item.anchorAt ? std::max(*item.anchorAt, cursor) : cursor, item.plannedMinutes);
    };

    std::size_t f = 0;
    std::size_t a = 0;
    while (f < floating.size() || a < anchored.size()) {
        if (f == floating.size()) {
            placeAnchored(*anchored[a++]);
            continue;
        }
        const ReflowItem& next = *floating[f];
        const ReflowItem* pin = a < anchored.size() ? anchored[a] : nullptr;
        if (pin == nullptr || !pin->anchorAt ||
            cursor + next.plannedMinutes * msPerMinute <= *pin->anchorAt) {
            place(next, cursor, next.plannedMinutes);
            ++f;
            continue;
        }
        const Instant room = *pin->anchorAt - cursor;
        if (next.kind == "work" && static_cast<double>(room) >= minWorkMinutes * msPerMinute) {
            // Cut so that it ends at the anchor; an anchor already passed falls
            // through to the branch below, since room is then negative.
            place(next, cursor, room / msPerMinute);
            ++f;
        } else {
            // An overdue pin comes next, not last.
            placeAnchored(*pin);
            ++a;
        }
    }
    return results;
}

std::optional<Instant> anchorTimeOf(const Block& block, const HabitsById& habits,
                                    const Settings& settings, const std::string& day) {
    if (!block.anchored) {
        return std::nullopt;
    }
    if (block.kind == "habit" && block.habitId) {
        const auto it = habits.find(*block.habitId);
        if (it != habits.end() && it->second.fixedTime) {
            return clockTimeOn(day, *it->second.fixedTime);
        }
    }
    if (block.kind == "break" && block.label == lunchLabel) {
        return clockTimeOn(day, settings.lunchStart);
    }
    return block.plannedStart;
}

std::vector<BlockPatch> replanDay(const std::string& date, const std::vector<Block>& blocks,
                                  const std::vector<Habit>& habits, const Settings& settings,
                                  Instant now, std::optional<Instant> activeEndsAt) {
    const std::vector<Block> planned = plannedBlocks(blocks);
    const HabitsById habitsById = indexHabits(habits);
    std::vector<ReflowItem> items;
    items.reserve(planned.size());
    for (const Block& b : planned) {
        items.push_back({b.id, b.kind, b.anchored, anchorTimeOf(b, habitsById, settings, date),
                         b.plannedMinutes});
    }
    std::vector<ReflowResult> results = reflowBlocks(
        items, std::max(now, activeEndsAt.value_or(now)), noEnd, settings.minWorkMinutes);

    const auto base =
        static_cast<std::int64_t>(std::count_if(blocks.begin(), blocks.end(), [](const Block& b) {
            return !b.deletedAt && b.status != "planned";
        }));
    std::stable_sort(results.begin(), results.end(),
                     [](const ReflowResult& x, const ReflowResult& y) {
                         return x.plannedStart < y.plannedStart;
                     });

    std::vector<BlockPatch> patches;
    for (std::size_t k = 0; k < results.size(); ++k) {
        const ReflowResult& r = results[k];
        const auto stored = std::find_if(planned.begin(), planned.end(),
                                         [&](const Block& b) { return b.id == r.id; });
        const std::int64_t sortOrder = base + static_cast<std::int64_t>(k);
        if (stored->plannedStart != r.plannedStart || stored->plannedMinutes != r.plannedMinutes ||
            stored->sortOrder != sortOrder) {
            patches.push_back({r.id, r.plannedStart, r.plannedMinutes, sortOrder});
        }
    }
    return patches;
}

} // namespace qm
