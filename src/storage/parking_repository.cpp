/*
 * Reads and writes the parking_items table over a shared connection. Rows that come back pass
 * through the shared row reader, while changes and deletions go through the column-update helpers
 * that other repositories use too. Ids and times come from the options, so a caller can supply its
 * own. The reading queries filter on deleted_at, which keeps removed items out of both the list
 * and the count.
 */
#include "storage/parking_repository.h"

#include "storage/row_reader.h"
#include "storage/update_columns.h"

namespace qm {

ParkingRepository::ParkingRepository(std::shared_ptr<SqlConnection> conn, RepositoryOptions options)
    : conn_(std::move(conn)), options_(std::move(options)) {}

std::vector<ParkingItem> ParkingRepository::list(const std::optional<std::string>& status) const {
    if (status) {
        return rows::all(conn_->select("SELECT * FROM parking_items WHERE deleted_at IS NULL "
                                       "AND status = ? ORDER BY created_at DESC",
                                       {*status}),
                         &rows::parkingItem);
    }
    return rows::all(conn_->select("SELECT * FROM parking_items WHERE deleted_at IS NULL "
                                   "ORDER BY created_at DESC"),
                     &rows::parkingItem);
}

ParkingItem ParkingRepository::create(const std::string& text,
                                      const std::optional<std::string>& projectId) const {
    ParkingItem item;
    item.id = options_.makeId();
    // One clock reading serves both fields, so a new item has equal creation and update times.
    item.createdAt = item.updatedAt = options_.now();
    item.text = text;
    item.projectId = projectId;
    item.status = "open";
    conn_->execute("INSERT INTO parking_items (id, created_at, updated_at, deleted_at, text, "
                   "project_id, status) VALUES (?, ?, ?, NULL, ?, ?, ?)",
                   {item.id, item.createdAt, item.updatedAt, item.text, toSqlValue(item.projectId),
                    item.status});
    // The item is the one built here and is not read back from the table.
    return item;
}

void ParkingRepository::update(const std::string& id, const ParkingPatch& patch) const {
    ColumnWrites columns;
    columns.add("text", patch.text).add("project_id", patch.projectId).add("status", patch.status);
    updateColumns(*conn_, "parking_items", id, columns, options_.now);
}

void ParkingRepository::remove(const std::string& id) const {
    softDelete(*conn_, "parking_items", id, options_.now);
}

std::int64_t ParkingRepository::countOpen() const {
    const auto found = conn_->select("SELECT COUNT(*) AS n FROM parking_items "
                                     "WHERE deleted_at IS NULL AND status = 'open'");
    // COUNT(*) without GROUP BY yields one row even for an empty table; the check keeps front()
    // from being called on an empty result.
    return found.empty() ? 0 : rows::integer(found.front(), "n");
}

} // namespace qm
