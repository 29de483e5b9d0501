#pragma once
// Turns a session (a start and a length) into block drafts: work blocks sized
// by energy, habits and breaks as transitions, lunch and fixed-time habits
// pinned to their clock times, and the day's urgent tasks first. Also the
// measures other code reads about the current session.

#include "model/records.h"
#include "model/settings.h"
#include "model/time.h"
#include "planning/block_draft.h"
#include "planning/project_weight.h"
#include "planning/tasks.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct PlanRequest {
    Instant start = 0;
    double minutes = 0;
    // lunchEnabled, lunchStart, lunchMinutes, breakMinutes, minWorkMinutes and
    // blockCapMinutes are read.
    Settings settings;
    // The ideal block length for the chosen energy.
    double workMinutes = Settings{}.blockMinutesMedium;
    std::vector<ProjectWeight> focusProjects;
    std::vector<TaskQueueItem> tasksFirst;
    std::vector<Habit> habits; // the habits chosen for this session
    std::vector<std::string> doneHabitIds;
};

// Drafts sorted by plannedStart. Throws ParseError ("Invalid clock time: ...")
// for a malformed lunchStart or fixedTime; an empty plan is a valid answer.
std::vector<BlockDraft> planSession(const PlanRequest& request);

// How far a gap's layout is from ideal, given the average length of its
// stretchable blocks: lower is better. Blocks shorter than the ideal cost twice
// as much as longer ones, and ending the gap on a habit earns a bonus.
double layoutScore(double averageMinutes, double workMinutes, bool closing);

// Smooth weighted round robin: with weights 2 and 1 the turns go A, B, A, A,
// B, A, ...; equal weights alternate from the first.
class ProjectRotation {
public:
    explicit ProjectRotation(const std::vector<ProjectWeight>& projects);
    // None when no project has a positive weight.
    std::optional<std::string> next();

private:
    struct Entry {
        std::string id;
        double weight = 0;
        double counter = 0;
    };
    std::vector<Entry> entries_;
    double total_ = 0;
};

ProjectRotation projectRotation(const std::vector<ProjectWeight>& projects);

// The transition to put before an appended block: the first usable habit not
// excluded, else a short break. Starts at 0; the caller places it.
BlockDraft nextTransitionDraft(const std::vector<Habit>& habits,
                               const std::vector<std::string>& excludedHabitIds,
                               double breakMinutes);

// sortOrder is the position in `drafts`; callers add their own offset.
std::vector<Block> draftsToBlocks(const std::vector<BlockDraft>& drafts,
                                  const std::string& dayPlanId,
                                  const std::function<std::string()>& newIdSource, Instant now);

// A block runs, or planned blocks remain and the user has not been away longer
// than gapMinutes since the session started or a block last ended.
bool sessionLive(const std::vector<Block>& blocks, const DayPlan* plan, Instant now,
                 double gapMinutes);
std::int64_t remainingPlannedMinutes(const std::vector<Block>& blocks);
std::optional<Instant> sessionEnd(const DayPlan* plan);
// Minutes of work done since the session started.
std::int64_t sessionFocusMinutes(const std::vector<Block>& blocks, const DayPlan* plan);
bool isExtraBlock(const Block& block, std::optional<Instant> sessionEnd);

} // namespace qm
