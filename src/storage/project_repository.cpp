/*
 * Reads and writes the projects table and works out from the blocks when each project was last
 * worked on. Archiving and removing are different things: archiving is an ordinary update of the
 * status column, while removing goes through the soft-delete helper. The list hides rows marked as
 * deleted, but a lookup by id does not.
 */
#include "storage/project_repository.h"

#include "storage/row_reader.h"
#include "storage/update_columns.h"

namespace qm {

ProjectRepository::ProjectRepository(std::shared_ptr<SqlConnection> conn, RepositoryOptions options)
    : conn_(std::move(conn)), options_(std::move(options)) {}

std::vector<Project> ProjectRepository::list(bool includeArchived) const {
    // The first literal is wrapped in std::string because two plain literals cannot be joined with
    // +.
    const std::string sql = std::string("SELECT * FROM projects WHERE deleted_at IS NULL") +
                            (includeArchived ? "" : " AND status = 'active'") +
                            " ORDER BY sort_order, created_at";
    return rows::all(conn_->select(sql), &rows::project);
}

// Does not look at deleted_at, so a row marked as deleted is still returned; its deletedAt field
// tells the caller.
std::optional<Project> ProjectRepository::get(const std::string& id) const {
    const auto found = conn_->select("SELECT * FROM projects WHERE id = ?", {id});
    if (found.empty()) {
        return std::nullopt;
    }
    return rows::project(found.front());
}

Project ProjectRepository::create(const NewProject& input) const {
    Project p;
    // Worked out before the insert, so the new row plays no part in its own position.
    p.sortOrder = nextSortOrder(*conn_, "projects", "1", {});
    p.id = options_.makeId();
    p.createdAt = p.updatedAt = options_.now();
    p.name = input.name;
    p.colour = input.colour;
    p.icon = input.icon;
    p.nextStep = input.nextStep;
    p.status = "active";
    p.rotationWeight = input.rotationWeight;
    conn_->execute("INSERT INTO projects (id, created_at, updated_at, deleted_at, name, colour, "
                   "icon, next_step, status, rotation_weight, sort_order) "
                   "VALUES (?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?)",
                   {p.id, p.createdAt, p.updatedAt, p.name, p.colour, p.icon, p.nextStep, p.status,
                    p.rotationWeight, p.sortOrder});
    return p;
}

void ProjectRepository::update(const std::string& id, const ProjectPatch& patch) const {
    ColumnWrites columns;
    // Each pair joins a column name to its patch field; the names must match the table, since the
    // compiler cannot check them.
    columns.add("name", patch.name)
        .add("colour", patch.colour)
        .add("icon", patch.icon)
        .add("next_step", patch.nextStep)
        .add("status", patch.status)
        .add("rotation_weight", patch.rotationWeight)
        .add("sort_order", patch.sortOrder);
    updateColumns(*conn_, "projects", id, columns, options_.now);
}

void ProjectRepository::archive(const std::string& id) const {
    // The fields not named here stay empty, so the patch carries a status and nothing else.
    update(id, ProjectPatch{.status = "archived"});
}

void ProjectRepository::unarchive(const std::string& id) const {
    update(id, ProjectPatch{.status = "active"});
}

void ProjectRepository::remove(const std::string& id) const {
    softDelete(*conn_, "projects", id, options_.now);
}

// Blocks still 'planned' do not count, and a project without a counted block has no entry in the
// map. MAX compares the dates as text, so the result is the latest day only while dates are stored
// in a form that sorts by time, with the year first and zero-padded.
std::map<std::string, std::string> ProjectRepository::lastWorked() const {
    // The plans' own deletion marks are deliberately not looked at.
    const auto found =
        conn_->select("SELECT b.project_id AS project_id, MAX(p.date) AS last "
                      "FROM blocks b JOIN day_plans p ON p.id = b.day_plan_id "
                      "WHERE b.deleted_at IS NULL AND b.kind = 'work' "
                      "AND b.status IN ('done', 'skipped', 'active') AND b.project_id IS NOT NULL "
                      "GROUP BY b.project_id");
    std::map<std::string, std::string> result;
    for (const auto& row : found) {
        // GROUP BY gives one row for each project, so no key comes up twice.
        result.emplace(rows::text(row, "project_id"), rows::text(row, "last"));
    }
    return result;
}

} // namespace qm
