/*
 * Gathers the rows a statistic needs and hands them to the pure functions that compute it. A day
 * is read by its plan, a month by its day keys and local midnights, and the recent days repeat the
 * one-day load for each plan.
 */
#include "reporting/report_loaders.h"

#include "model/time.h"

#include <cstdio>

namespace qm {

namespace {

std::string lastDayOf(const std::string& month) {
    char day[8];
    std::snprintf(day, sizeof day, "-%02d", daysInMonth(month) % 100);
    return month + day;
}

} // namespace

// The open parking count is the one at the time of the call, even when the plan is of a past day.
DaySummary loadDaySummary(const Repositories& repos, const DayPlan& plan) {
    const auto blocks = repos.blocks.listByPlan(plan.id);
    const auto projects = repos.projects.list(true);
    const auto habits = repos.habits.list(true);
    const auto logs = repos.habitLogs.listRange(plan.date, plan.date);
    const auto events =
        repos.events.listBetween(dayStart(plan.date), dayStart(addDays(plan.date, 1)));
    const auto openParking = repos.parking.countOpen();
    return summariseDay(plan.date, blocks, projects, habits, logs, events, openParking);
}

std::map<std::string, DayProgress> loadMonthProgress(const Repositories& repos,
                                                     const std::string& month) {
    // Checked before any read, since the day keys and the next month below are derived from this
    // text.
    if (!isMonthKey(month)) {
        throw ParseError("Invalid month key: " + month);
    }
    const std::string first = month + "-01";
    const std::string last = lastDayOf(month);
    const auto plans = repos.dayPlans.listRange(first, last);
    std::vector<std::string> planIds;
    for (const auto& plan : plans) {
        planIds.push_back(plan.id);
    }
    const auto blocks = repos.blocks.listByPlans(planIds);
    const auto logs = repos.habitLogs.listRange(first, last);
    // A task counts on the local day of doneAt, so the month's local midnights bound it.
    const auto tasks =
        repos.tasks.listDoneBetween(dayStart(first), dayStart(shiftMonth(month, 1) + "-01"));
    return summariseMonth(month, plans, blocks, logs, tasks);
}

std::vector<PlannedDay> loadRecentDays(const Repositories& repos, std::int64_t limit) {
    std::vector<PlannedDay> days;
    for (auto& plan : repos.dayPlans.list(limit)) {
        // The summary has to be loaded before the plan is moved from, as it reads the plan's id
        // and date.
        DaySummary summary = loadDaySummary(repos, plan);
        days.push_back({std::move(plan), std::move(summary)});
    }
    return days;
}

} // namespace qm
