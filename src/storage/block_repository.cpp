/*
 * Reads and writes the blocks table over a shared connection. Deletion is soft: the list queries
 * pass over rows with a deleted_at, while get and getTimer look a row up by id alone. The timer
 * column stands apart: insertMany leaves it NULL, update does not touch it, and setTimer writes
 * it. No transaction is opened here, so callers whose writes belong together must hold one.
 */
#include "storage/block_repository.h"

#include "storage/row_reader.h"
#include "storage/update_columns.h"

namespace qm {

BlockRepository::BlockRepository(std::shared_ptr<SqlConnection> conn, RepositoryOptions options)
    : conn_(std::move(conn)), options_(std::move(options)) {}

// planned_start settles the order of blocks that share a sort_order.
std::vector<Block> BlockRepository::listByPlan(const std::string& dayPlanId) const {
    return rows::all(conn_->select("SELECT * FROM blocks WHERE day_plan_id = ? AND deleted_at IS "
                                   "NULL ORDER BY sort_order, planned_start",
                                   {dayPlanId}),
                     &rows::block);
}

std::vector<Block> BlockRepository::listByPlans(const std::vector<std::string>& dayPlanIds) const {
    // Without this, an empty list would build IN (), which is not standard SQL.
    if (dayPlanIds.empty()) {
        return {};
    }
    std::string placeholders;
    SqlParams params;
    for (const auto& id : dayPlanIds) {
        // Three ids give "?, ?, ?"; the ids themselves are bound as parameters in the same order.
        placeholders += placeholders.empty() ? "?" : ", ?";
        params.push_back(id);
    }
    // Sorted by sort_order across all the plans, so blocks of different days come back mixed.
    return rows::all(conn_->select("SELECT * FROM blocks WHERE day_plan_id IN (" + placeholders +
                                       ") AND deleted_at IS NULL ORDER BY sort_order",
                                   params),
                     &rows::block);
}

// Finds soft-deleted blocks as well, as deleted_at is not filtered.
std::optional<Block> BlockRepository::get(const std::string& id) const {
    const auto found = conn_->select("SELECT * FROM blocks WHERE id = ?", {id});
    if (found.empty()) {
        return std::nullopt;
    }
    return rows::block(found.front());
}

// Writes one row at a time, so a failure half-way keeps the earlier rows unless the caller holds a
// transaction, as savePlan does. A deletedAt on the block is ignored: new rows start undeleted.
void BlockRepository::insertMany(const std::vector<Block>& blocks) const {
    for (const auto& b : blocks) {
        conn_->execute("INSERT INTO blocks (id, created_at, updated_at, deleted_at, day_plan_id, "
                       "kind, project_id, habit_id, label, anchored, planned_start, "
                       "planned_minutes, sort_order, actual_start, actual_end, actual_minutes, "
                       "status, timer, task_id) "
                       "VALUES (?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?)",
                       {b.id, b.createdAt, b.updatedAt, b.dayPlanId, b.kind,
                        toSqlValue(b.projectId), toSqlValue(b.habitId), b.label,
                        toSqlValue(b.anchored), b.plannedStart, b.plannedMinutes, b.sortOrder,
                        toSqlValue(b.actualStart), toSqlValue(b.actualEnd),
                        toSqlValue(b.actualMinutes), b.status, toSqlValue(b.taskId)});
    }
}

// A new BlockPatch field is stored only once it has its own line here.
void BlockRepository::update(const std::string& id, const BlockPatch& patch) const {
    ColumnWrites columns;
    columns.add("kind", patch.kind)
        .add("project_id", patch.projectId)
        .add("habit_id", patch.habitId)
        .add("task_id", patch.taskId)
        .add("label", patch.label)
        .add("anchored", patch.anchored)
        .add("planned_start", patch.plannedStart)
        .add("planned_minutes", patch.plannedMinutes)
        .add("sort_order", patch.sortOrder)
        .add("actual_start", patch.actualStart)
        .add("actual_end", patch.actualEnd)
        .add("actual_minutes", patch.actualMinutes)
        .add("status", patch.status);
    updateColumns(*conn_, "blocks", id, columns, options_.now);
}

void BlockRepository::remove(const std::string& id) const {
    softDelete(*conn_, "blocks", id, options_.now);
}

// Started, finished and skipped blocks stay. Rows already deleted are passed over too, so a second
// call does not move their deletion time.
void BlockRepository::removePending(const std::string& dayPlanId) const {
    const Instant now = options_.now();
    conn_->execute("UPDATE blocks SET deleted_at = ?, updated_at = ? WHERE day_plan_id = ? "
                   "AND status = 'planned' AND deleted_at IS NULL",
                   {now, now, dayPlanId});
}

// An unknown id and a block without a timer both give no value, so callers cannot tell them apart.
std::optional<Json> BlockRepository::getTimer(const std::string& id) const {
    const auto found = conn_->select("SELECT timer FROM blocks WHERE id = ?", {id});
    if (found.empty()) {
        return std::nullopt;
    }
    Json timer = rows::json(found.front(), "timer", Json());
    if (timer.is_null()) {
        return std::nullopt;
    }
    return timer;
}

void BlockRepository::setTimer(const std::string& id, const std::optional<Json>& timer) const {
    // A JSON null is no timer too, so it never reads back as something else.
    const SqlValue stored =
        timer && !timer->is_null() ? SqlValue{timer->dump()} : SqlValue{nullptr};
    conn_->execute("UPDATE blocks SET timer = ?, updated_at = ? WHERE id = ?",
                   {stored, options_.now(), id});
}

// "actual_start IS NULL" sorts as 0 for rows with a start, which puts those without one last. Of
// active rows with starts 100, 200 and NULL, the one with 200 is returned.
std::optional<Block> BlockRepository::findActive() const {
    // No index covers the status, so this walks every block ever planned.
    const auto found =
        conn_->selectScan("SELECT * FROM blocks WHERE deleted_at IS NULL AND status = "
                          "'active' ORDER BY actual_start IS NULL, actual_start DESC "
                          "LIMIT 1");
    if (found.empty()) {
        return std::nullopt;
    }
    return rows::block(found.front());
}

} // namespace qm
