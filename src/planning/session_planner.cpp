/*
 * Fills a session with block drafts and measures the session afterwards. planSession first fixes
 * lunch and the timed habits, then walks through them in time order and has one GapFiller fill
 * each free stretch between them. The filler scores possible layouts, emits the best one and
 * carries its place in the task queue, habits and project rotation into the next gap, so gaps must
 * be filled from earliest to latest. draftsToBlocks turns the drafts into planned blocks, and the
 * functions after it read blocks and the day plan without changing them.
 */
#include "planning/session_planner.h"

#include "planning/block_order.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qm {
namespace {

constexpr double stretchFactor = 1.5; // longest a work block may grow relative to the ideal
constexpr double roundingStep = 5;    // stretched blocks come in multiples of this
constexpr double closingBonus = 6;    // ending a gap on a habit is worth this many minutes
// Caps the layout search; when the minimum work length is 0 it is the only limit on the count.
constexpr int maxBlocksPerGap = 24;
// A lunch of 45 minutes from 12:00 is dropped when the session starts at 12:36, as only 9 minutes
// are left; a start at 12:30 keeps 15.
constexpr Instant minLunchMs = 10 * msPerMinute;

bool contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

struct Pinned {
    BlockDraft draft;
    Instant end = 0; // lunch keeps its clock end even past the session
};

struct Layout {
    int blocks = 0;
    bool closing = false;
    double flex = 0; // minutes shared by the stretchable blocks
    int stretchable = 0;
};

// Fills the free stretches of a session, in time order. The task queue, the
// floating habits and the project rotation are consumed across gaps, so tasks
// and habits land in the earliest ones.
class GapFiller {
public:
    // The queue and the output are held by reference and the habits by pointer, so the request and
    // the output vector must outlive the filler.
    GapFiller(const PlanRequest& request, std::vector<const Habit*> floating,
              std::vector<BlockDraft>& out)
        : queue_(request.tasksFirst), floating_(std::move(floating)),
          rotation_(request.focusProjects), out_(out), workMinutes_(request.workMinutes),
          breakMinutes_(request.settings.breakMinutes) {
        // Both bounds are bent so that the ideal length itself is allowed. For an ideal of 50, a
        // cap of 60 beats the stretched 75 and gives a maximum of 60, while a cap of 40 is raised
        // to 50.
        minWork_ = std::min(request.settings.minWorkMinutes, workMinutes_);
        maxWork_ = std::max(
            workMinutes_, std::min(request.settings.blockCapMinutes,
                                   static_cast<double>(roundHalfUp(workMinutes_ * stretchFactor))));
    }

    void fill(Instant from, Instant to) {
        cursor_ = from;
        const double gap = static_cast<double>((to - from) / msPerMinute);
        // The first try keeps quick tasks at their own length; the second lets them stretch like
        // other work.
        for (const bool quickStretchable : {false, true}) {
            if (const auto layout = chooseLayout(gap, quickStretchable)) {
                layOut(*layout, quickStretchable);
                return;
            }
        }
        // No layout fits, so the limits on length give way. With a minimum and ideal of 25 and no
        // quick tasks, a gap of 45 is too long for one block of at most 38 and too short for two,
        // so it becomes one block of 45. A gap below the minimum takes the next habit if that
        // fits, and otherwise stays empty.
        if (gap >= minWork_) {
            emitWork(gap);
        } else if (habitsLeft() > 0 &&
                   gap >= static_cast<double>(floating_[habitPos_]->defaultMinutes)) {
            emitTransition();
        }
    }

private:
    std::size_t habitsLeft() const { return floating_.size() - habitPos_; }

    // Looks k transitions ahead without using any up. It must make the same choice between habit
    // and break as emitTransition, or the emitted blocks would not add up to the gap.
    double transitionMinutes(std::size_t k) const {
        return habitPos_ + k < floating_.size()
                   ? static_cast<double>(floating_[habitPos_ + k]->defaultMinutes)
                   : breakMinutes_;
    }

    // Quick tasks keep their length unless no layout fits that way.
    const TaskQueueItem* fixedSlot(std::size_t k, bool quickStretchable) const {
        if (quickStretchable || queuePos_ + k >= queue_.size()) {
            return nullptr;
        }
        const TaskQueueItem& item = queue_[queuePos_ + k];
        return item.kind == TaskQueueKind::quickTasks ? &item : nullptr;
    }

    // Tries growing block counts, each with and without a habit at the end, and keeps the lowest
    // score. With a gap of 115, an ideal of 50, breaks of 10, limits of 25 and 75 and no tasks or
    // habits, one block is too long, two average 52.5 and score 2.5, and three average about 31.7
    // and score about 36.7, so two win.
    std::optional<Layout> chooseLayout(double gap, bool quickStretchable) const {
        const int most =
            minWork_ > 0
                ? static_cast<int>(std::min<double>(maxBlocksPerGap, std::floor(gap / minWork_)))
                : maxBlocksPerGap;
        std::optional<Layout> best;
        double bestScore = std::numeric_limits<double>::infinity();
        double fixed = 0;
        double transitions = 0;
        int stretchable = 0;
        for (int n = 1; n <= most; ++n) {
            const auto k = static_cast<std::size_t>(n - 1);
            // These sums build up from one count to the next, so they must be updated even when
            // both variants of this count are rejected.
            if (const TaskQueueItem* item = fixedSlot(k, quickStretchable)) {
                fixed += item->minutes;
            } else {
                ++stretchable;
            }
            if (n >= 2) {
                transitions += transitionMinutes(k - 1);
            }
            for (const bool closing : {false, true}) {
                // The k transitions between blocks use habits first, so closing needs one more
                // than that; a gap thus does not close on a plain break.
                if (closing && habitsLeft() < k + 1) {
                    continue;
                }
                const double flex =
                    gap - fixed - transitions - (closing ? transitionMinutes(k) : 0);
                double average = workMinutes_;
                if (stretchable == 0) {
                    // With only quick tasks nothing can absorb spare minutes, so the layout must
                    // fill the gap exactly. The average then stays at the ideal and costs nothing.
                    if (flex != 0) {
                        continue;
                    }
                } else {
                    average = flex / stretchable;
                    if (average < minWork_ || average > maxWork_) {
                        continue;
                    }
                }
                const double score = layoutScore(average, workMinutes_, closing);
                // On a tie the earlier candidate stays: fewer blocks, and no closing habit.
                if (score < bestScore) {
                    bestScore = score;
                    best = Layout{n, closing, flex, stretchable};
                }
            }
        }
        return best;
    }

    void layOut(const Layout& layout, bool quickStretchable) {
        // Rounding down leaves less than one step per stretchable block, so the loop can hand out
        // the whole rest. A flex of 112 over three blocks gives a base of 35 and a rest of 7,
        // emitted as 40, 37 and 35.
        const double base =
            layout.stretchable > 0
                ? std::floor(layout.flex / layout.stretchable / roundingStep) * roundingStep
                : 0;
        // The first blocks take the leftover minutes, up to one step each.
        double remainder = layout.flex - base * layout.stretchable;
        for (int i = 0; i < layout.blocks; ++i) {
            if (i > 0) {
                emitTransition();
            }
            // Index 0 is the current task, because emitWork moves the queue forward after each
            // one.
            if (const TaskQueueItem* item = fixedSlot(0, quickStretchable)) {
                emitWork(item->minutes);
            } else {
                const double extra = std::min(roundingStep, remainder);
                remainder -= extra;
                emitWork(base + extra);
            }
        }
        if (layout.closing) {
            emitTransition();
        }
    }

    void emit(BlockDraft draft) {
        // The next draft starts where this one ends, so the cursor must move with each draft
        // emitted.
        cursor_ += draft.plannedMinutes * msPerMinute;
        out_.push_back(std::move(draft));
    }

    void emitTransition() {
        if (habitPos_ < floating_.size()) {
            emit(habitDraft(*floating_[habitPos_++], cursor_));
        } else {
            emit(breakDraft(breakLabel, cursor_, breakMinutes_));
        }
    }

    void emitWork(double minutes) {
        // Queued tasks come before projects. The rotation is asked only once the queue is empty,
        // so task blocks use up no project's turn.
        if (queuePos_ < queue_.size()) {
            const TaskQueueItem& item = queue_[queuePos_++];
            if (item.kind == TaskQueueKind::quickTasks) {
                emit(workDraft(std::nullopt, cursor_, minutes, tasksLabel));
            } else {
                BlockDraft draft = workDraft(std::nullopt, cursor_, minutes);
                draft.taskId = item.taskId;
                emit(std::move(draft));
            }
            return;
        }
        emit(workDraft(rotation_.next(), cursor_, minutes));
    }

    const std::vector<TaskQueueItem>& queue_;
    std::size_t queuePos_ = 0;
    std::vector<const Habit*> floating_;
    std::size_t habitPos_ = 0;
    ProjectRotation rotation_;
    std::vector<BlockDraft>& out_;
    Instant cursor_ = 0;
    double workMinutes_;
    double breakMinutes_;
    double minWork_ = 0;
    double maxWork_ = 0;
};

} // namespace

std::vector<BlockDraft> planSession(const PlanRequest& request) {
    const Settings& settings = request.settings;
    const Instant sessionStart = ceilToMinute(request.start);
    // The end is counted from the rounded start, so rounding up does not shorten the session.
    const Instant sessionEnd = sessionStart + roundHalfUp(request.minutes * msPerMinute);
    const std::string day = toDateKey(sessionStart);

    std::vector<Pinned> pinned;
    if (settings.lunchEnabled && settings.lunchMinutes > 0) {
        const Instant lunchAt = clockTimeOn(day, settings.lunchStart);
        const Instant lunchEnd = lunchAt + roundHalfUp(settings.lunchMinutes * msPerMinute);
        const Instant start = std::max(lunchAt, sessionStart);
        // A lunch already under way keeps only the part still ahead.
        if (start < sessionEnd && lunchEnd - start >= minLunchMs) {
            const double minutes =
                static_cast<double>(lunchEnd - start) / static_cast<double>(msPerMinute);
            // The start may be later than the anchor: a lunch already under way begins with the
            // session but still records its clock time.
            pinned.push_back({breakDraft(lunchLabel, start, minutes, true, lunchAt), lunchEnd});
        }
    }

    std::vector<const Habit*> floating;
    for (const Habit& habit : request.habits) {
        if (!habit.active || habit.deletedAt || contains(request.doneHabitIds, habit.id)) {
            continue;
        }
        if (habit.type == "fixed" && habit.fixedTime) {
            const Instant at = clockTimeOn(day, *habit.fixedTime);
            // A habit due at or after the end is left out altogether rather than floated into an
            // earlier gap.
            if (at >= sessionEnd) {
                continue;
            }
            if (at >= sessionStart) {
                pinned.push_back(
                    {habitDraft(habit, at, true, at), at + habit.defaultMinutes * msPerMinute});
                continue;
            }
            // Its time has passed today: it may still float.
        }
        floating.push_back(&habit);
    }

    // Lunch was added first, so the stable sort puts it ahead of a habit pinned to the same start.
    std::stable_sort(pinned.begin(), pinned.end(), [](const Pinned& a, const Pinned& b) {
        return a.draft.plannedStart < b.draft.plannedStart;
    });
    // Pinned items never overlap: a later one waits, keeping its anchor time.
    for (std::size_t i = 1; i < pinned.size(); ++i) {
        const Instant previousEnd = pinned[i - 1].end;
        Pinned& item = pinned[i];
        if (item.draft.plannedStart < previousEnd) {
            // The end shifts by the same amount, so the length is kept and the delay reaches later
            // items. After a lunch until 12:45, a 15-minute habit due at 12:30 runs from 12:45 to
            // 13:00.
            item.end += previousEnd - item.draft.plannedStart;
            item.draft.plannedStart = previousEnd;
        }
    }

    std::vector<BlockDraft> out;
    GapFiller filler(request, std::move(floating), out);
    Instant cursor = sessionStart;
    for (Pinned& item : pinned) {
        if (item.draft.plannedStart > cursor) {
            filler.fill(cursor, item.draft.plannedStart);
        }
        out.push_back(std::move(item.draft));
        // A pinned item may end after the session, in which case no closing gap is left to fill.
        cursor = std::max(cursor, item.end);
    }
    if (cursor < sessionEnd) {
        filler.fill(cursor, sessionEnd);
    }
    std::stable_sort(out.begin(), out.end(), [](const BlockDraft& a, const BlockDraft& b) {
        return a.plannedStart < b.plannedStart;
    });
    return out;
}

double layoutScore(double averageMinutes, double workMinutes, bool closing) {
    // With an ideal of 50, an average of 40 scores 20 and one of 60 scores 10, or 4 when the gap
    // closes on a habit.
    const double score = averageMinutes < workMinutes ? 2 * (workMinutes - averageMinutes)
                                                      : averageMinutes - workMinutes;
    return closing ? score - closingBonus : score;
}

ProjectRotation::ProjectRotation(const std::vector<ProjectWeight>& projects) {
    for (const ProjectWeight& p : projects) {
        // Projects without a positive weight stay out of both the entries and the total, which
        // must match for the counters to balance.
        if (p.weight > 0) {
            entries_.push_back({p.id, p.weight, 0});
            total_ += p.weight;
        }
    }
}

std::optional<std::string> ProjectRotation::next() {
    if (entries_.empty()) {
        return std::nullopt;
    }
    Entry* picked = nullptr;
    for (Entry& e : entries_) {
        // All counters gain their weight, the largest wins and pays back the total, so they sum to
        // zero after each turn. Weights 2 and 1 give 2 and 1 (first picked), then 1 and 2
        // (second), then 3 and 0 (first), and end at 0 and 0. A tie goes to the earlier project.
        e.counter += e.weight;
        if (picked == nullptr || e.counter > picked->counter) {
            picked = &e;
        }
    }
    picked->counter -= total_;
    return picked->id;
}

ProjectRotation projectRotation(const std::vector<ProjectWeight>& projects) {
    return ProjectRotation(projects);
}

BlockDraft nextTransitionDraft(const std::vector<Habit>& habits,
                               const std::vector<std::string>& excludedHabitIds,
                               double breakMinutes) {
    for (const Habit& habit : habits) {
        // The habit's type and fixedTime are not looked at, so a timed habit qualifies too.
        if (habit.active && !habit.deletedAt && !contains(excludedHabitIds, habit.id)) {
            return habitDraft(habit, 0);
        }
    }
    return breakDraft(breakLabel, 0, breakMinutes);
}

std::vector<Block> draftsToBlocks(const std::vector<BlockDraft>& drafts,
                                  const std::string& dayPlanId,
                                  const std::function<std::string()>& newIdSource, Instant now) {
    std::vector<Block> blocks;
    blocks.reserve(drafts.size());
    for (std::size_t i = 0; i < drafts.size(); ++i) {
        const BlockDraft& d = drafts[i];
        Block b;
        // The id source is called once per draft, in draft order.
        b.id = newIdSource();
        b.createdAt = now;
        b.updatedAt = now;
        b.dayPlanId = dayPlanId;
        b.kind = d.kind;
        b.projectId = d.projectId;
        b.habitId = d.habitId;
        b.taskId = d.taskId;
        b.label = d.label;
        b.anchored = d.anchored;
        b.plannedStart = d.plannedStart;
        b.plannedMinutes = d.plannedMinutes;
        b.sortOrder = static_cast<std::int64_t>(i);
        b.status = "planned";
        blocks.push_back(std::move(b));
    }
    return blocks;
}

bool sessionLive(const std::vector<Block>& blocks, const DayPlan* plan, Instant now,
                 double gapMinutes) {
    bool anyPlanned = false;
    // Without a recorded start the count begins at 0, so only a recent actualEnd can keep the
    // session live. Ends of deleted blocks count as activity too.
    Instant lastActivity = plan && plan->sessionStartedAt ? *plan->sessionStartedAt : 0;
    for (const Block& b : blocks) {
        if (!b.deletedAt && b.status == "active") {
            return true;
        }
        anyPlanned = anyPlanned || (!b.deletedAt && b.status == "planned");
        if (b.actualEnd) {
            lastActivity = std::max(lastActivity, *b.actualEnd);
        }
    }
    return anyPlanned && static_cast<double>(now - lastActivity) <= gapMinutes * msPerMinute;
}

std::int64_t remainingPlannedMinutes(const std::vector<Block>& blocks) {
    std::int64_t total = 0;
    for (const Block& b : plannedBlocks(blocks)) {
        total += b.plannedMinutes;
    }
    return total;
}

std::optional<Instant> sessionEnd(const DayPlan* plan) {
    // An unstarted session, or one without a length, has no end.
    if (plan == nullptr || !plan->sessionStartedAt || !plan->sessionMinutes) {
        return std::nullopt;
    }
    return *plan->sessionStartedAt + *plan->sessionMinutes * msPerMinute;
}

std::int64_t sessionFocusMinutes(const std::vector<Block>& blocks, const DayPlan* plan) {
    const Instant since = plan && plan->sessionStartedAt ? *plan->sessionStartedAt : 0;
    std::int64_t total = 0;
    for (const Block& b : blocks) {
        if (!b.deletedAt && b.kind == "work" && b.status == "done" &&
            b.actualStart.value_or(0) >= since) {
            total += b.actualMinutes.value_or(0);
        }
    }
    return total;
}

bool isExtraBlock(const Block& block, std::optional<Instant> sessionEnd) {
    // Without a session end nothing is extra. A floating block starting exactly at the end is,
    // matching the overflow rule in reflowBlocks.
    return sessionEnd && !block.anchored && block.plannedStart >= *sessionEnd;
}

} // namespace qm
