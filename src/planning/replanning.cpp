/*
 * Lays out the remaining blocks again from a given moment. reflowBlocks and replanDay both reduce
 * their input to Slots and hand them to reflowSlots, which moves one cursor forward and decides at
 * each step between the next floating slot and the next anchored one. Placements refer back to the
 * input by index, so the slots must stay in the same order as the items they were built from.
 * replanDay then numbers the placements and reports the differences from what is stored.
 */
#include "planning/replanning.h"

#include "planning/block_draft.h"
#include "planning/block_order.h"
#include "model/bounded_numbers.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

// What the reflow needs of an item, without its key.
struct Slot {
    bool work = false;
    bool anchored = false;
    std::optional<Instant> anchorAt;
    std::int64_t minutes = 0;
};

struct Placement {
    std::size_t index = 0; // into the slots
    Instant start = 0;
    std::int64_t minutes = 0;
};

std::vector<Placement> reflowSlots(const std::vector<Slot>& slots, Instant from,
                                   double minWorkMinutes) {
    std::vector<std::size_t> floating;
    std::vector<std::size_t> anchored;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        (slots[i].anchored ? anchored : floating).push_back(i);
    }
    // An anchored slot without a time sorts as if pinned to the starting moment. Stable sorting
    // keeps pins with equal times in input order.
    std::stable_sort(anchored.begin(), anchored.end(), [&](std::size_t a, std::size_t b) {
        return slots[a].anchorAt.value_or(from) < slots[b].anchorAt.value_or(from);
    });

    std::vector<Placement> placements;
    placements.reserve(slots.size());
    Instant cursor = from;
    const auto place = [&](std::size_t i, Instant start, std::int64_t minutes) {
        placements.push_back({i, start, minutes});
        // The saturating arithmetic keeps extreme times or lengths at the limit instead of
        // wrapping round.
        cursor = satAdd(start, satMul(minutes, msPerMinute));
    };
    const auto placeAnchored = [&](std::size_t i) {
        const Slot& pin = slots[i];
        // A pin does not start before the cursor, so one that is overdue, or whose time is still
        // occupied, slides to the first free moment.
        place(i, pin.anchorAt ? std::max(*pin.anchorAt, cursor) : cursor, pin.minutes);
    };

    std::size_t f = 0;
    std::size_t a = 0;
    // Each pass places exactly one slot, so the loop ends once both lists are used up.
    while (f < floating.size() || a < anchored.size()) {
        if (f == floating.size()) {
            placeAnchored(anchored[a++]);
            continue;
        }
        const Slot& next = slots[floating[f]];
        const Slot* pin = a < anchored.size() ? &slots[anchored[a]] : nullptr;
        // The floating slot goes in whole if it ends by the next pin's time, touching it included.
        // A pin without a time holds nothing back and waits for the floating slots.
        if (pin == nullptr || !pin->anchorAt ||
            satAdd(cursor, satMul(next.minutes, msPerMinute)) <= *pin->anchorAt) {
            place(floating[f++], cursor, next.minutes);
            continue;
        }
        const Instant room = satSub(*pin->anchorAt, cursor);
        // With the cursor at 9:00, a 50-minute work slot, a pin at 9:30 and a minimum of 25, the
        // 30 minutes of room are enough and the slot is cut to 30. With the pin at 9:20 the room
        // is too small, so the pin goes first and the slot follows it at full length. Nothing here
        // lengthens a slot that was cut before.
        if (next.work && static_cast<double>(room) >= minWorkMinutes * msPerMinute) {
            // Cut so that it ends at the anchor; an anchor already passed falls
            // through to the branch below, since room is then negative.
            place(floating[f++], cursor, room / msPerMinute);
        } else {
            // An overdue pin comes next, not last.
            placeAnchored(anchored[a++]);
        }
    }
    return placements;
}

// A clock text from a damaged row leaves the pin where it is instead of
// failing every later action of the day.
Instant clockOrKeep(const std::string& day, const std::string& clock, Instant keep) {
    try {
        return clockTimeOn(day, clock);
    } catch (const ParseError&) {
        return keep;
    }
}

std::optional<Instant> anchorFor(const Block& block, const Habit* habit, const Settings& settings,
                                 const std::string& day) {
    if (!block.anchored) {
        return std::nullopt;
    }
    // The habit's current time wins over the stored start, so an edited fixedTime moves the block.
    // If the habit is gone or has no fixed time, the stored start at the end serves as the pin.
    if (block.kind == "habit" && habit != nullptr && habit->fixedTime) {
        return clockOrKeep(day, *habit->fixedTime, block.plannedStart);
    }
    if (block.kind == "break" && block.label == lunchLabel) {
        return clockOrKeep(day, settings.lunchStart, block.plannedStart);
    }
    return block.plannedStart;
}

} // namespace

HabitsById indexHabits(const std::vector<Habit>& habits) {
    HabitsById byId;
    byId.reserve(habits.size());
    for (const Habit& h : habits) {
        // emplace ignores a repeated id, so the first habit wins, as it does in the linear search
        // in replanDay.
        byId.emplace(h.id, h);
    }
    return byId;
}

std::vector<ReflowResult> reflowBlocks(const std::vector<ReflowItem>& items, Instant from,
                                       Instant endsAt, double minWorkMinutes) {
    std::vector<Slot> slots;
    slots.reserve(items.size());
    for (const ReflowItem& item : items) {
        slots.push_back({item.kind == "work", item.anchored, item.anchorAt, item.plannedMinutes});
    }
    std::vector<ReflowResult> results;
    results.reserve(items.size());
    for (const Placement& p : reflowSlots(slots, from, minWorkMinutes)) {
        const ReflowItem& item = items[p.index];
        // Only the start counts: with endsAt at 17:00, a floating item from 16:50 to 17:20 is no
        // overflow, but the one after it is.
        results.push_back({item.id, p.start, p.minutes, !item.anchored && p.start >= endsAt});
    }
    return results;
}

std::optional<Instant> anchorTimeOf(const Block& block, const HabitsById& habits,
                                    const Settings& settings, const std::string& day) {
    const Habit* habit = nullptr;
    if (block.habitId) {
        if (const auto it = habits.find(*block.habitId); it != habits.end()) {
            habit = &it->second;
        }
    }
    return anchorFor(block, habit, settings, day);
}

std::vector<SlotChange> replanDay(const std::string& date, const std::vector<Block>& blocks,
                                  const std::vector<Habit>& habits, const Settings& settings,
                                  Instant now, std::optional<Instant> activeEndsAt) {
    const std::vector<Block> planned = plannedBlocks(blocks);
    std::vector<Slot> slots;
    slots.reserve(planned.size());
    for (const Block& b : planned) {
        const Habit* habit = nullptr;
        if (b.anchored && b.habitId) {
            const auto it = std::find_if(habits.begin(), habits.end(),
                                         [&](const Habit& h) { return h.id == *b.habitId; });
            habit = it != habits.end() ? &*it : nullptr;
        }
        slots.push_back(
            {b.kind == "work", b.anchored, anchorFor(b, habit, settings, date), b.plannedMinutes});
    }
    // Nothing overflows here: the day has no end to run past.
    std::vector<Placement> placements =
        reflowSlots(slots, std::max(now, activeEndsAt.value_or(now)), settings.minWorkMinutes);
    // Positions are handed out from this order; stability keeps blocks with the same start in the
    // order the reflow chose.
    std::stable_sort(placements.begin(), placements.end(),
                     [](const Placement& x, const Placement& y) { return x.start < y.start; });

    // Blocks that ran, run or were skipped keep their places at the front.
    const auto base =
        static_cast<std::int64_t>(std::count_if(blocks.begin(), blocks.end(), [](const Block& b) {
            return !b.deletedAt && b.status != "planned";
        }));
    std::vector<SlotChange> patches;
    for (std::size_t k = 0; k < placements.size(); ++k) {
        const Placement& p = placements[k];
        const Block& stored = planned[p.index];
        // With three blocks already run or skipped, the planned ones are numbered from 3.
        const std::int64_t sortOrder = base + static_cast<std::int64_t>(k);
        if (stored.plannedStart != p.start || stored.plannedMinutes != p.minutes ||
            stored.sortOrder != sortOrder) {
            patches.push_back({stored.id, p.start, p.minutes, sortOrder});
        }
    }
    return patches;
}

} // namespace qm
