/*
 * Reduces a day's records to totals, lists and wins, holding no state between calls. Finished work
 * blocks give the focus minutes and their split by project, habit logs give the kept habits, and
 * events are counted by type. The wins are derived last from the filled summary, and a day without
 * wins is a quiet one.
 */
#include "reporting/day_summary.h"

#include <algorithm>

namespace qm {

namespace {

// Skipped blocks count too, because time may have been spent before the skip. They add minutes but
// not to the number of done blocks.
bool isCountedWork(const Block& b) {
    return b.kind == "work" && !b.deletedAt && (b.status == "done" || b.status == "skipped");
}

// Returns a pointer into the given vector, valid while that vector is unchanged, or null when no
// record has the id.
template <class Record>
const Record* findById(const std::vector<Record>& records, const std::string& id) {
    const auto it =
        std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.id == id; });
    return it == records.end() ? nullptr : &*it;
}

// Groups with the same block test and minutes rule as summariseDay, so the group minutes add up to
// the day's focus minutes. A done block of 25 minutes and a skipped one of 10 in one project give
// 35 minutes and 1 block.
std::vector<ProjectFocus> focusByProject(const std::vector<Block>& blocks,
                                         const std::vector<Project>& projects) {
    std::vector<ProjectFocus> groups;
    for (const auto& b : blocks) {
        if (!isCountedWork(b)) {
            continue;
        }
        auto group = std::find_if(groups.begin(), groups.end(), [&](const ProjectFocus& g) {
            // Two absent ids compare equal, so all work without a project falls into one group.
            return g.projectId == b.projectId;
        });
        if (group == groups.end()) {
            ProjectFocus fresh;
            fresh.projectId = b.projectId;
            // An id missing from the lookup still gets its own group, with empty name, colour and
            // icon, so its minutes are not lost.
            if (const Project* p = b.projectId ? findById(projects, *b.projectId) : nullptr) {
                fresh.name = p->name;
                fresh.colour = p->colour;
                fresh.icon = p->icon;
            }
            groups.push_back(std::move(fresh));
            // Adding an element may move the vector's storage, so the iterator has to be taken
            // again.
            group = std::prev(groups.end());
        }
        group->minutes += countedMinutes(b);
        group->blocks += b.status == "done" ? 1 : 0;
    }
    // Removes groups made up solely of skipped blocks with no minutes.
    std::erase_if(groups, [](const ProjectFocus& g) { return g.minutes <= 0 && g.blocks <= 0; });
    // Stable, so projects with equal minutes stay in the order their first block appeared.
    std::stable_sort(
        groups.begin(), groups.end(),
        [](const ProjectFocus& a, const ProjectFocus& b) { return a.minutes > b.minutes; });
    return groups;
}

// A later log replaces the earlier one in its slot, so the order of the logs decides which result
// counts. The result is tested only afterwards: a habit logged "full" and then something other
// than "full" or "tiny" is not kept.
std::vector<KeptHabit> keptHabits(const std::string& date, const std::vector<Habit>& habits,
                                  const std::vector<HabitLog>& logs) {
    // The last live log of each habit that day, in the order the habits first appear.
    std::vector<const HabitLog*> latest;
    for (const auto& log : logs) {
        if (log.date != date || log.deletedAt) {
            continue;
        }
        const auto seen = std::find_if(latest.begin(), latest.end(), [&](const HabitLog* l) {
            return l->habitId == log.habitId;
        });
        if (seen == latest.end()) {
            latest.push_back(&log);
        } else {
            *seen = &log;
        }
    }
    std::vector<KeptHabit> kept;
    for (const HabitLog* log : latest) {
        const Habit* habit = findById(habits, log->habitId);
        if (habit && (log->result == "full" || log->result == "tiny")) {
            kept.push_back({habit->id, habit->name, habit->icon, log->result});
        }
    }
    return kept;
}

std::int64_t countOf(const std::vector<EventRecord>& events, const std::string& type) {
    return std::count_if(events.begin(), events.end(),
                         [&](const EventRecord& e) { return e.type == type; });
}

// Reads totals already in the summary, so those must be set first. The order of the pushes is the
// order of the wins.
std::vector<Win> winsOf(const DaySummary& s) {
    std::vector<Win> wins;
    if (s.workBlocksDone > 0) {
        wins.push_back({"blocks", {{"count", s.workBlocksDone}, {"minutes", s.focusMinutes}}});
    } else if (s.focusMinutes > 0) {
        wins.push_back({"minutes", {{"minutes", s.focusMinutes}}});
    }
    if (!s.habitsKept.empty()) {
        const std::int64_t tiny = tinyHabitCount(s);
        // The count includes the tiny ones: three kept habits, one of them tiny, give count 3 and
        // tiny 1.
        wins.push_back(
            {tiny > 0 ? "habitsWithTiny" : "habits",
             {{"count", static_cast<std::int64_t>(s.habitsKept.size())}, {"tiny", tiny}}});
    }
    const std::pair<const char*, std::int64_t> counted[] = {{"tasks", s.tasksDone},
                                                            {"breadcrumbs", s.breadcrumbsSaved},
                                                            {"captured", s.thoughtsCaptured},
                                                            {"flow", s.extensions}};
    for (const auto& [key, count] : counted) {
        if (count > 0) {
            wins.push_back({key, {{"count", count}}});
        }
    }
    return wins;
}

} // namespace

std::int64_t countedMinutes(const Block& block) {
    return std::max<std::int64_t>(0, block.actualMinutes.value_or(0));
}

DaySummary summariseDay(const std::string& date, const std::vector<Block>& blocks,
                        const std::vector<Project>& projects, const std::vector<Habit>& habits,
                        const std::vector<HabitLog>& habitLogs,
                        const std::vector<EventRecord>& events, std::int64_t openParkingCount) {
    DaySummary s;
    s.date = date;
    for (const auto& b : blocks) {
        if (isCountedWork(b)) {
            s.focusMinutes += countedMinutes(b);
            s.workBlocksDone += b.status == "done" ? 1 : 0;
        }
    }
    s.projects = focusByProject(blocks, projects);
    s.habitsKept = keptHabits(date, habits, habitLogs);
    s.breadcrumbsSaved = countOf(events, "breadcrumb_saved");
    s.thoughtsCaptured = countOf(events, "parking_captured");
    s.extensions = countOf(events, "block_extended");
    // Reopening cancels a completion by number, not by task. Reopening tasks finished on an
    // earlier day could take the difference below zero, so one done and two reopened gives 0.
    s.tasksDone =
        std::max<std::int64_t>(0, countOf(events, "task_done") - countOf(events, "task_reopened"));
    s.parkingToReview = openParkingCount;
    // Must follow every total above, since the wins are built from them. The open parking count
    // has no part in them, so it cannot stop a day from being quiet.
    s.wins = winsOf(s);
    s.quietDay = s.wins.empty();
    return s;
}

std::string winMessageKey(const Win& win) {
    return "summary.wins." + win.key;
}

std::int64_t tinyHabitCount(const DaySummary& summary) {
    return std::count_if(summary.habitsKept.begin(), summary.habitsKept.end(),
                         [](const KeptHabit& h) { return h.result == "tiny"; });
}

} // namespace qm
