#pragma once
// The statistics read straight from the repositories, nothing cached.
// Repository errors reach the caller.

#include "reporting/day_summary.h"
#include "reporting/month_progress.h"
#include "storage/repositories.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qm {

// The plan's day: its blocks, every project and habit as lookups, that day's
// habit logs and events (a 23- or 25-hour day on a clock change), and the open
// parking count.
DaySummary loadDaySummary(const Repositories& repos, const DayPlan& plan);

// Only the month's plans, their blocks, the habit logs of its days and the
// tasks done in it are read. A month that is not YYYY-MM is a ParseError.
std::map<std::string, DayProgress> loadMonthProgress(const Repositories& repos,
                                                     const std::string& month);

struct PlannedDay {
    DayPlan plan;
    DaySummary summary;
};

// The most recent live plans, newest first, each with its summary.
std::vector<PlannedDay> loadRecentDays(const Repositories& repos, std::int64_t limit = 60);

} // namespace qm
