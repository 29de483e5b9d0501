/*
 * Records one result per habit and day. set looks for a live row and changes it or inserts
 * another, clear marks rows as deleted, and listRange returns what is still live. Ids and times
 * come from the options.
 */
#include "storage/habit_log_repository.h"

#include "storage/row_reader.h"

namespace qm {

HabitLogRepository::HabitLogRepository(std::shared_ptr<SqlConnection> conn,
                                       RepositoryOptions options)
    : conn_(std::move(conn)), options_(std::move(options)) {}

HabitLog HabitLogRepository::set(const std::string& habitId, const std::string& date,
                                 const std::string& result) const {
    // Should several live logs match, one of them is changed; clear, in contrast, covers them all.
    const auto found = conn_->select("SELECT * FROM habit_logs WHERE habit_id = ? AND date = ? "
                                     "AND deleted_at IS NULL LIMIT 1",
                                     {habitId, date});
    const Instant now = options_.now();
    // A cleared log is not found above, so setting a result after clear makes a new row with a new
    // id and leaves the old one deleted.
    if (!found.empty()) {
        HabitLog log = rows::habitLog(found.front());
        conn_->execute("UPDATE habit_logs SET result = ?, updated_at = ? WHERE id = ?",
                       {result, now, log.id});
        log.result = result;
        log.updatedAt = now;
        return log;
    }
    HabitLog log;
    log.id = options_.makeId();
    log.createdAt = log.updatedAt = now;
    log.habitId = habitId;
    log.date = date;
    log.result = result;
    conn_->execute("INSERT INTO habit_logs (id, created_at, updated_at, deleted_at, habit_id, "
                   "date, result) VALUES (?, ?, ?, NULL, ?, ?, ?)",
                   {log.id, log.createdAt, log.updatedAt, log.habitId, log.date, log.result});
    return log;
}

void HabitLogRepository::clear(const std::string& habitId, const std::string& date) const {
    // Read once so that deleted_at and updated_at are equal. With no live log the UPDATE matches
    // nothing, and calling this twice keeps the first deletion time.
    const Instant now = options_.now();
    conn_->execute("UPDATE habit_logs SET deleted_at = ?, updated_at = ? "
                   "WHERE habit_id = ? AND date = ? AND deleted_at IS NULL",
                   {now, now, habitId, date});
}

// The bounds are compared as text, so they must be written in the same sortable form as the stored
// dates.
std::vector<HabitLog> HabitLogRepository::listRange(const std::string& from,
                                                    const std::string& to) const {
    // rowid keeps logs of one day in the order they were made.
    return rows::all(conn_->select("SELECT * FROM habit_logs WHERE deleted_at IS NULL "
                                   "AND date >= ? AND date <= ? ORDER BY date, rowid",
                                   {from, to}),
                     &rows::habitLog);
}

} // namespace qm
