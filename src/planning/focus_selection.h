#pragma once
// Which projects a day focuses on when the user has not chosen, and which
// focus project an appended work block goes to.

#include "planning/project_weight.h"
#include "model/records.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// Project id -> day key of the latest day it was worked on; projects never
// worked on are absent.
using LastWorkedMap = std::map<std::string, std::string>;

// Long-idle projects first, in proportion to their weight; equally deserving
// projects take turns from one day to the next.
std::vector<std::string> suggestFocusProjects(const std::vector<Project>& projects,
                                              const LastWorkedMap& lastWorked,
                                              const std::string& day, int count);

// The project named when the previous day was closed leads, if it is still
// active; the list keeps at most max(1, count) entries then.
std::vector<std::string> putStartWithFirst(const std::vector<std::string>& ids,
                                           const std::optional<std::string>& startWith,
                                           const std::vector<Project>& projects, int count);

struct DayClose {
    bool closedToday = false;
    std::optional<std::string> startWith;
    bool operator==(const DayClose&) const = default;
};

// From the day_closed events: whether `day` was closed, and the project it
// should start with. Later events win.
DayClose readDayClose(const std::vector<EventRecord>& events, const std::string& day);

// The candidate with the smallest share of the day's work blocks relative to
// its weight; none when no candidate has a positive weight (open focus).
std::optional<std::string> leastSharedProject(const std::vector<ProjectWeight>& candidates,
                                              const std::vector<std::string>& blockProjectIds);

// 0 for 1 January.
int dayOfYear(const std::string& day);

} // namespace qm
