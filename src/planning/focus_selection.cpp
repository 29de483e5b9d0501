/*
 * Chooses the day's focus projects and the project for a further work block, from the arguments
 * alone. suggestFocusProjects scores active projects by weight times idle days and settles ties by
 * a daily rotation. putStartWithFirst can put one project ahead of such a list, for instance the
 * startWith that readDayClose draws from the events. leastSharedProject stands apart and compares
 * each candidate's use in the day's blocks with its weight.
 */
#include "planning/focus_selection.h"

#include "model/time.h"

#include <algorithm>

namespace qm {
namespace {

// Cap on idle days, and the value for a project never worked on. Past it, weight decides: weight 1
// idle for 30 days scores 7, weight 2 idle for 4 days scores 8.
constexpr int maxIdleDays = 7;

bool isLiveActive(const Project& p) {
    return p.status == "active" && !p.deletedAt;
}

} // namespace

// 2024-03-01 gives 60: 31 days of January plus 29 of February.
int dayOfYear(const std::string& day) {
    // Checked first so that a malformed key fails with its own text.
    static_cast<void>(parseDateKey(day));
    return daysBetween(day.substr(0, 4) + "-01-01", day);
}

std::vector<std::string> suggestFocusProjects(const std::vector<Project>& projects,
                                              const LastWorkedMap& lastWorked,
                                              const std::string& day, int count) {
    std::vector<const Project*> candidates;
    for (const Project& p : projects) {
        if (isLiveActive(p)) {
            candidates.push_back(&p);
        }
    }
    // An empty list has to stop here, since the offset below is taken modulo the number of
    // candidates.
    if (candidates.empty() || count <= 0) {
        return {};
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Project* a, const Project* b) {
        return a->sortOrder < b->sortOrder;
    });

    struct Ranked {
        const Project* project;
        int rank;
        double score;
    };
    const int n = static_cast<int>(candidates.size());
    // With 3 candidates on day 61 the offset is 1 and the ranks come out as 2, 0, 1, so the second
    // candidate leads among equal scores.
    const int offset = dayOfYear(day) % n;
    std::vector<Ranked> ranked;
    ranked.reserve(candidates.size());
    for (int i = 0; i < n; ++i) {
        const Project& p = *candidates[static_cast<std::size_t>(i)];
        int idle = maxIdleDays;
        if (const auto it = lastWorked.find(p.id); it != lastWorked.end()) {
            // A last day later than the given one counts as 0 idle days, like that day itself.
            idle = std::min(maxIdleDays, std::max(0, daysBetween(it->second, day)));
        }
        // The candidate at the day's offset ranks first today, the next one tomorrow.
        ranked.push_back({&p, (i - offset + n) % n, std::max(0.0, p.rotationWeight) * idle});
    }
    // Ranks are distinct, so equal scores still have one definite order.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.score != b.score ? a.score > b.score : a.rank < b.rank;
    });

    std::vector<std::string> ids;
    for (const Ranked& r : ranked) {
        if (static_cast<int>(ids.size()) == count) {
            break;
        }
        ids.push_back(r.project->id);
    }
    return ids;
}

std::vector<std::string> putStartWithFirst(const std::vector<std::string>& ids,
                                           const std::optional<std::string>& startWith,
                                           const std::vector<Project>& projects, int count) {
    // Without an active project to lead, ids comes back whole, not cut to count.
    if (!startWith || std::none_of(projects.begin(), projects.end(), [&](const Project& p) {
            return p.id == *startWith && isLiveActive(p);
        })) {
        return ids;
    }
    const auto limit = static_cast<std::size_t>(std::max(1, count));
    std::vector<std::string> result{*startWith};
    // For ids a, b, c with startWith c and count 2 the result is c, a; startWith need not be in
    // ids.
    for (const std::string& id : ids) {
        if (result.size() >= limit) {
            break;
        }
        if (id != *startWith) {
            result.push_back(id);
        }
    }
    return result;
}

DayClose readDayClose(const std::vector<EventRecord>& events, const std::string& day) {
    std::vector<const EventRecord*> closes;
    for (const EventRecord& e : events) {
        if (e.type == "day_closed") {
            closes.push_back(&e);
        }
    }
    // In time order a later close overwrites startWith, clearing it when it names no project,
    // while closedToday stays true once set.
    std::stable_sort(closes.begin(), closes.end(), [](const EventRecord* a, const EventRecord* b) {
        return a->timestamp < b->timestamp;
    });

    DayClose result;
    for (const EventRecord* e : closes) {
        const Json& payload = e->payload;
        if (!payload.is_object()) {
            continue;
        }
        const auto date = payload.find("date");
        if (date != payload.end() && date->is_string() && *date == day) {
            result.closedToday = true;
        }
        const auto tomorrow = payload.find("tomorrow");
        if (tomorrow != payload.end() && tomorrow->is_string() && *tomorrow == day) {
            const auto project = payload.find("projectId");
            result.startWith = project != payload.end() && project->is_string()
                                   ? std::optional<std::string>(project->get<std::string>())
                                   : std::nullopt;
        }
    }
    return result;
}

std::optional<std::string> leastSharedProject(const std::vector<ProjectWeight>& candidates,
                                              const std::vector<std::string>& blockProjectIds) {
    std::optional<std::string> best;
    double bestShare = 0;
    long bestLast = 0;
    for (const ProjectWeight& c : candidates) {
        // Written this way to reject NaN along with 0 and negatives before the division.
        if (!(c.weight > 0)) {
            continue;
        }
        long uses = 0;
        long last = -1;
        for (std::size_t i = 0; i < blockProjectIds.size(); ++i) {
            if (blockProjectIds[i] == c.id) {
                ++uses;
                last = static_cast<long>(i);
            }
        }
        // Weight 2 used 3 times gives 1.5 and weight 1 used once gives 1.0, so the second wins. If
        // both are unused, the earlier candidate stays.
        const double share = static_cast<double>(uses) / c.weight;
        // Equal shares go to the project used longer ago, or never.
        if (!best || share < bestShare || (share == bestShare && last < bestLast)) {
            best = c.id;
            bestShare = share;
            bestLast = last;
        }
    }
    return best;
}

} // namespace qm
