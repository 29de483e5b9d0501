/*
 * Stores habits and reads them back as records. create fills in the id and times from the options
 * and returns the record it wrote, while update passes the fields of a patch to updateColumns.
 * Being inactive and being deleted are separate states: list can include the first but leaves out
 * the second.
 */
#include "storage/habit_repository.h"

#include "storage/row_reader.h"
#include "storage/update_columns.h"

namespace qm {

HabitRepository::HabitRepository(std::shared_ptr<SqlConnection> conn, RepositoryOptions options)
    : conn_(std::move(conn)), options_(std::move(options)) {}

std::vector<Habit> HabitRepository::list(bool includeInactive) const {
    // The SQL is joined from fixed pieces with no caller's text in it. The leading spaces matter,
    // as they separate the clauses.
    const std::string sql = std::string("SELECT * FROM habits WHERE deleted_at IS NULL") +
                            (includeInactive ? "" : " AND active = 1") + " ORDER BY created_at";
    return rows::all(conn_->select(sql), &rows::habit);
}

// Neither deleted_at nor active is tested, so a habit that list leaves out can still be fetched by
// id.
std::optional<Habit> HabitRepository::get(const std::string& id) const {
    const auto found = conn_->select("SELECT * FROM habits WHERE id = ?", {id});
    if (found.empty()) {
        return std::nullopt;
    }
    return rows::habit(found.front());
}

Habit HabitRepository::create(const NewHabit& input) const {
    Habit h;
    h.id = options_.makeId();
    h.createdAt = h.updatedAt = options_.now();
    h.name = input.name;
    h.anchor = input.anchor;
    h.fullVersion = input.fullVersion;
    h.tinyVersion = input.tinyVersion;
    h.type = input.type;
    // A time given with another type is dropped: "floating" with "07:30" is stored as NULL. The
    // INSERT binds this field, not the input, so row and result agree.
    h.fixedTime = input.type == "fixed" ? input.fixedTime : std::nullopt;
    h.defaultMinutes = input.defaultMinutes;
    h.category = input.category;
    h.icon = input.icon;
    // Matches the literal 1 at the end of the INSERT; change both together.
    h.active = true;
    conn_->execute("INSERT INTO habits (id, created_at, updated_at, deleted_at, name, anchor, "
                   "full_version, tiny_version, type, fixed_time, default_minutes, category, "
                   "icon, active) VALUES (?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
                   {h.id, h.createdAt, h.updatedAt, h.name, h.anchor, h.fullVersion, h.tinyVersion,
                    h.type, toSqlValue(h.fixedTime), h.defaultMinutes, h.category, h.icon});
    return h;
}

void HabitRepository::update(const std::string& id, const HabitPatch& patch) const {
    // Each column name is paired by hand with its patch field. fixedTime is doubly optional, which
    // lets a patch tell a time not mentioned from one given as none.
    ColumnWrites columns;
    columns.add("name", patch.name)
        .add("anchor", patch.anchor)
        .add("full_version", patch.fullVersion)
        .add("tiny_version", patch.tinyVersion)
        .add("type", patch.type)
        .add("fixed_time", patch.fixedTime)
        .add("default_minutes", patch.defaultMinutes)
        .add("category", patch.category)
        .add("icon", patch.icon)
        .add("active", patch.active);
    updateColumns(*conn_, "habits", id, columns, options_.now);
}

void HabitRepository::remove(const std::string& id) const {
    softDelete(*conn_, "habits", id, options_.now);
}

} // namespace qm
