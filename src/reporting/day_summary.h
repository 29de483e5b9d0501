#pragma once
// What one day amounts to, computed from its records every time it is shown:
// focus minutes, where they went, habits kept and the wins to tell about.

#include "model/records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm {

struct ProjectFocus {
    std::optional<std::string> projectId; // none for work without a project
    std::string name;                     // empty when the project is unknown or absent
    std::string colour;
    std::string icon;
    std::int64_t blocks = 0; // done blocks
    std::int64_t minutes = 0;
    bool operator==(const ProjectFocus&) const = default;
};

struct KeptHabit {
    std::string habitId;
    std::string name;
    std::string icon;
    std::string result; // full | tiny
    bool operator==(const KeptHabit&) const = default;
};

// One sentence of the day's wins: its text is the catalogue entry winMessageKey(win)
// with `params` filled in; a `count` param picks the singular or plural text.
struct Win {
    std::string
        key; // blocks | minutes | habits | habitsWithTiny | tasks | breadcrumbs | captured | flow
    std::vector<std::pair<std::string, std::int64_t>> params;
    bool operator==(const Win&) const = default;
};

struct DaySummary {
    std::string date;
    std::int64_t focusMinutes = 0;
    std::int64_t workBlocksDone = 0;
    std::vector<ProjectFocus> projects; // most minutes first
    std::vector<KeptHabit> habitsKept;
    std::int64_t breadcrumbsSaved = 0;
    std::int64_t tasksDone = 0;
    std::int64_t thoughtsCaptured = 0;
    std::int64_t parkingToReview = 0; // the open count passed in, not the day's
    std::int64_t extensions = 0;
    std::vector<Win> wins;
    bool quietDay = true;
    bool operator==(const DaySummary&) const = default;
};

// The minutes a finished block counts for: none or negative count as 0.
std::int64_t countedMinutes(const Block& block);

// `blocks` are the day plan's blocks and `events` the day's; `projects` and
// `habits` are lookups that include archived projects and inactive habits.
DaySummary summariseDay(const std::string& date, const std::vector<Block>& blocks,
                        const std::vector<Project>& projects, const std::vector<Habit>& habits,
                        const std::vector<HabitLog>& habitLogs,
                        const std::vector<EventRecord>& events, std::int64_t openParkingCount);

// "summary.wins.blocks" for the win with key "blocks".
std::string winMessageKey(const Win& win);

// Kept habits logged tiny.
std::int64_t tinyHabitCount(const DaySummary& summary);

} // namespace qm
