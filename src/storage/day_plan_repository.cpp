/*
 * Keeps the day_plans rows, one method per query, over a connection handed in from outside. Ids
 * and times come from the options, so the code reads no clock of its own. Reading by date and the
 * lists skip rows with deleted_at set, and upsert builds on that: it looks the day up first and
 * then either updates the row it found or inserts a new one.
 */
#include "storage/day_plan_repository.h"

#include "storage/row_reader.h"
#include "storage/update_columns.h"

namespace qm {

namespace {

// The ids share one text column as a JSON array: a and b are stored as ["a","b"], no ids as [].
std::string idsAsJson(const std::vector<std::string>& ids) {
    return Json(ids).dump();
}

} // namespace

DayPlanRepository::DayPlanRepository(std::shared_ptr<SqlConnection> conn, RepositoryOptions options)
    : conn_(std::move(conn)), options_(std::move(options)) {}

std::optional<DayPlan> DayPlanRepository::getByDate(const std::string& date) const {
    const auto found = conn_->select(
        "SELECT * FROM day_plans WHERE date = ? AND deleted_at IS NULL LIMIT 1", {date});
    if (found.empty()) {
        return std::nullopt;
    }
    return rows::dayPlan(found.front());
}

// Unlike getByDate, this does not filter on deleted_at, so a soft-deleted plan is returned too.
std::optional<DayPlan> DayPlanRepository::get(const std::string& id) const {
    const auto found = conn_->select("SELECT * FROM day_plans WHERE id = ?", {id});
    if (found.empty()) {
        return std::nullopt;
    }
    return rows::dayPlan(found.front());
}

DayPlan DayPlanRepository::upsert(const std::string& date, const std::string& energyLevel,
                                  const std::vector<std::string>& focusProjectIds) const {
    // A soft-deleted plan of the day is not found here, so it stays deleted and the day gets a new
    // row with a new id.
    const auto existing = getByDate(date);
    const Instant now = options_.now();
    if (existing) {
        conn_->execute("UPDATE day_plans SET energy_level = ?, focus_project_ids = ?, "
                       "updated_at = ? WHERE id = ?",
                       {energyLevel, idsAsJson(focusProjectIds), now, existing->id});
        // The result is patched in memory rather than read again, so a column added to the UPDATE
        // must be set here too.
        DayPlan plan = *existing;
        plan.energyLevel = energyLevel;
        plan.focusProjectIds = focusProjectIds;
        plan.updatedAt = now;
        return plan;
    }
    DayPlan plan;
    plan.id = options_.makeId();
    plan.createdAt = plan.updatedAt = now;
    plan.date = date;
    plan.energyLevel = energyLevel;
    plan.focusProjectIds = focusProjectIds;
    // reflection and the session columns are literals in the SQL, so the defaults of DayPlan must
    // agree with them for the returned plan to match its row.
    conn_->execute("INSERT INTO day_plans (id, created_at, updated_at, deleted_at, date, "
                   "energy_level, focus_project_ids, reflection, session_started_at, "
                   "session_minutes) VALUES (?, ?, ?, NULL, ?, ?, ?, '', NULL, NULL)",
                   {plan.id, plan.createdAt, plan.updatedAt, plan.date, plan.energyLevel,
                    idsAsJson(plan.focusProjectIds)});
    return plan;
}

void DayPlanRepository::setReflection(const std::string& id, const std::string& reflection) const {
    updateColumns(*conn_, "day_plans", id, ColumnWrites().set("reflection", reflection),
                  options_.now);
}

void DayPlanRepository::setSession(const std::string& id, std::optional<Instant> sessionStartedAt,
                                   std::optional<std::int64_t> sessionMinutes) const {
    ColumnWrites columns;
    columns.set("session_started_at", sessionStartedAt).set("session_minutes", sessionMinutes);
    updateColumns(*conn_, "day_plans", id, columns, options_.now);
}

// SQLite takes a negative limit as no limit.
std::vector<DayPlan> DayPlanRepository::list(std::int64_t limit) const {
    return rows::all(conn_->select("SELECT * FROM day_plans WHERE deleted_at IS NULL "
                                   "ORDER BY date DESC LIMIT ?",
                                   {limit}),
                     &rows::dayPlan);
}

// Dates are compared as text, so both bounds and the stored dates need a form that sorts by day,
// such as 2024-03-09. Equal bounds select a single day.
std::vector<DayPlan> DayPlanRepository::listRange(const std::string& from,
                                                  const std::string& to) const {
    return rows::all(conn_->select("SELECT * FROM day_plans WHERE deleted_at IS NULL "
                                   "AND date >= ? AND date <= ? ORDER BY date",
                                   {from, to}),
                     &rows::dayPlan);
}

} // namespace qm
