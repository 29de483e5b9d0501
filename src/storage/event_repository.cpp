/*
 * Appends events and reads them back in order of time. The code here inserts rows but does not
 * update or delete them, and its reads skip those with deleted_at set.
 */
#include "storage/event_repository.h"

#include "storage/row_reader.h"

#include <stdexcept>

namespace qm {

EventRepository::EventRepository(std::shared_ptr<SqlConnection> conn, RepositoryOptions options)
    : conn_(std::move(conn)), options_(std::move(options)) {}

EventRecord EventRepository::append(const std::string& type, const Json& payload,
                                    std::optional<Instant> timestamp) const {
    if (!payload.is_object() && !payload.is_null()) {
        // Readers look fields up by name; anything but an object would read back as {}.
        throw std::invalid_argument("an event payload must be an object");
    }
    // One reading serves created_at, updated_at and the default timestamp, so these are equal for
    // an event without a time of its own. With a given time, created_at still tells when the row
    // was written.
    const Instant now = options_.now();
    EventRecord e;
    e.id = options_.makeId();
    e.type = type;
    e.payload = payload.is_null() ? Json::object() : payload;
    e.timestamp = timestamp.value_or(now);
    conn_->execute("INSERT INTO events (id, created_at, updated_at, deleted_at, type, payload, "
                   "timestamp) VALUES (?, ?, ?, NULL, ?, ?, ?)",
                   {e.id, now, now, e.type, e.payload.dump(), e.timestamp});
    return e;
}

// rowid breaks ties in timestamp by the order of appending.
std::vector<EventRecord> EventRepository::listBetween(Instant from, Instant to) const {
    return rows::all(conn_->select("SELECT * FROM events WHERE deleted_at IS NULL AND timestamp "
                                   ">= ? AND timestamp < ? ORDER BY timestamp, rowid",
                                   {from, to}),
                     &rows::event);
}

// Reads the whole history into memory; listFrom is the bounded way.
std::vector<EventRecord> EventRepository::listAll() const {
    return rows::all(conn_->select("SELECT * FROM events WHERE deleted_at IS NULL "
                                   "ORDER BY timestamp, rowid"),
                     &rows::event);
}

// The start is inclusive, so a caller going on from the last timestamp it saw gets that event
// again. A field that rows::event comes to need must be added to this column list too.
std::vector<EventRecord> EventRepository::listFrom(Instant from, std::int64_t limit) const {
    // Only the record's columns: long reads spend most of their time building rows.
    return rows::all(conn_->select("SELECT id, type, payload, timestamp FROM events WHERE "
                                   "deleted_at IS NULL AND timestamp >= ? "
                                   "ORDER BY timestamp, rowid LIMIT ?",
                                   {from, limit}),
                     &rows::event);
}

} // namespace qm
