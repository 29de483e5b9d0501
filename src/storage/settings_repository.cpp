/*
 * Keeps settings as rows of JSON text, serialised on writing and parsed again on reading. A write
 * tries an update first and inserts only when no row has the key. Writing many goes key by key
 * with no transaction of its own, so a failure midway can leave the earlier keys changed.
 */
#include "storage/settings_repository.h"

#include "storage/row_reader.h"

#include <stdexcept>

namespace qm {

SettingsRepository::SettingsRepository(std::shared_ptr<SqlConnection> conn,
                                       RepositoryOptions options)
    : conn_(std::move(conn)), options_(std::move(options)) {}

Json SettingsRepository::getAll() const {
    Json all = Json::object();
    for (const auto& row :
         conn_->select("SELECT key, value FROM settings WHERE deleted_at IS NULL ORDER BY rowid")) {
        all[rows::text(row, "key")] = rows::json(row, "value", Json());
    }
    return all;
}

void SettingsRepository::set(const std::string& key, const Json& value) const {
    // Even a plain string is stored as JSON, so dark becomes "dark" with its quotes and parses
    // back.
    const std::string text = value.dump();
    const Instant now = options_.now();
    // The WHERE ignores deleted_at on purpose: a soft-deleted row must match here, or the insert
    // below would add a second row for its key.
    const auto updated =
        conn_->execute("UPDATE settings SET value = ?, updated_at = ?, deleted_at = NULL "
                       "WHERE key = ?",
                       {text, now, key});
    if (updated.rowsAffected == 0) {
        conn_->execute("INSERT INTO settings (id, created_at, updated_at, deleted_at, key, value) "
                       "VALUES (?, ?, ?, NULL, ?, ?)",
                       {options_.makeId(), now, now, key, text});
    }
}

void SettingsRepository::setMany(const Json& values) const {
    if (!values.is_object()) {
        throw std::invalid_argument("settings can only be written from an object");
    }
    for (const auto& [key, value] : values.items()) {
        set(key, value);
    }
}

} // namespace qm
