/*
 * Reads and writes the tasks table, turning rows into records through the shared row reader.
 * Removal is a soft delete, so the list queries all filter on deleted_at. A task belongs to a
 * project or, with a NULL project_id, is a one-off, and sort_order is handled within that group.
 * Timestamps come from the clock in the options.
 */
#include "storage/task_repository.h"

#include "storage/row_reader.h"
#include "storage/update_columns.h"

namespace qm {

TaskRepository::TaskRepository(std::shared_ptr<SqlConnection> conn, RepositoryOptions options)
    : conn_(std::move(conn)), options_(std::move(options)) {}

std::vector<Task> TaskRepository::listByProject(const std::string& projectId) const {
    return rows::all(conn_->select("SELECT * FROM tasks WHERE project_id = ? AND deleted_at IS "
                                   "NULL ORDER BY sort_order, created_at",
                                   {projectId}),
                     &rows::task);
}

// A done task without a done_at is left out, because comparing NULL with since is not true.
std::vector<Task> TaskRepository::listOneOff(Instant since) const {
    return rows::all(conn_->select("SELECT * FROM tasks WHERE project_id IS NULL AND deleted_at "
                                   "IS NULL AND (done <> 1 OR done_at >= ?) "
                                   "ORDER BY sort_order, created_at",
                                   {since}),
                     &rows::task);
}

std::vector<Task> TaskRepository::listAll() const {
    return rows::all(
        conn_->select("SELECT * FROM tasks WHERE deleted_at IS NULL ORDER BY created_at"),
        &rows::task);
}

// The end is exclusive, so back-to-back ranges count a task finished exactly on the boundary once,
// in the later range.
std::vector<Task> TaskRepository::listDoneBetween(Instant from, Instant to) const {
    return rows::all(conn_->select("SELECT * FROM tasks WHERE deleted_at IS NULL AND done = 1 "
                                   "AND done_at >= ? AND done_at < ? ORDER BY created_at",
                                   {from, to}),
                     &rows::task);
}

Task TaskRepository::create(const NewTask& input) const {
    Task t;
    // IS matches NULL to NULL, so one-off tasks count among themselves.
    t.sortOrder = nextSortOrder(*conn_, "tasks", "project_id IS ?", {toSqlValue(input.projectId)});
    t.id = options_.makeId();
    // One clock reading serves both fields, so a new task starts with equal created and updated
    // times.
    t.createdAt = t.updatedAt = options_.now();
    t.projectId = input.projectId;
    t.title = input.title;
    t.done = false;
    t.urgency = input.urgency;
    t.dueDate = input.dueDate;
    t.size = input.size;
    conn_->execute("INSERT INTO tasks (id, created_at, updated_at, deleted_at, project_id, title, "
                   "done, done_at, urgency, due_date, size, sort_order) "
                   "VALUES (?, ?, ?, NULL, ?, ?, 0, NULL, ?, ?, ?, ?)",
                   {t.id, t.createdAt, t.updatedAt, toSqlValue(t.projectId), t.title, t.urgency,
                    toSqlValue(t.dueDate), t.size, t.sortOrder});
    // The record is the one built above, not read back, so the literals in the INSERT (done 0,
    // done_at NULL) have to agree with it.
    return t;
}

void TaskRepository::update(const std::string& id, const TaskPatch& patch) const {
    auto doneAt = patch.doneAt;
    Clock now = options_.now;
    if (patch.done) {
        // done_at and updated_at carry the same instant.
        const Instant t = options_.now();
        // Replaces the clock handed to updateColumns with one that repeats t; a second real
        // reading could differ from done_at.
        now = [t] { return t; };
        // The outer optional is set either way, overriding any doneAt in the patch. With done true
        // it holds t; with done false it holds an empty value, which stands for NULL and clears
        // the old time.
        doneAt.emplace(*patch.done ? std::optional<Instant>(t) : std::nullopt);
    }
    ColumnWrites columns;
    columns.add("title", patch.title)
        .add("done", patch.done)
        .add("done_at", doneAt)
        .add("urgency", patch.urgency)
        .add("due_date", patch.dueDate)
        .add("size", patch.size)
        .add("sort_order", patch.sortOrder);
    updateColumns(*conn_, "tasks", id, columns, now);
}

// Positions count from 0: ids {b, a} give b 0 and a 1. Tasks not listed keep their old sort_order,
// so a partial list can produce ties. Each row is a separate write, all with the same updated_at.
void TaskRepository::reorder(const std::optional<std::string>& projectId,
                             const std::vector<std::string>& ids) const {
    const Instant now = options_.now();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The project condition makes an id from another project match no row, so it is skipped
        // without an error though its position is still used up. IS rather than = lets a NULL
        // project match the one-off tasks.
        conn_->execute("UPDATE tasks SET sort_order = ?, updated_at = ? "
                       "WHERE id = ? AND project_id IS ?",
                       {static_cast<std::int64_t>(i), now, ids[i], toSqlValue(projectId)});
    }
}

void TaskRepository::remove(const std::string& id) const {
    softDelete(*conn_, "tasks", id, options_.now);
}

} // namespace qm
