#pragma once
// Raw key/value access to the settings table; the typed record is built elsewhere.

#include "model/records.h"
#include "storage/repository_options.h"
#include "storage/sql_connection.h"

#include <memory>
#include <string>

namespace qm {

class SettingsRepository {
public:
    SettingsRepository(std::shared_ptr<SqlConnection> conn, RepositoryOptions options);

    // Object of key -> parsed value (null where the stored text does not parse).
    Json getAll() const;
    // Writes the key's one row, reviving it if it was soft-deleted.
    void set(const std::string& key, const Json& value) const;
    // `set` for every member of the object, in its order.
    void setMany(const Json& values) const;

private:
    std::shared_ptr<SqlConnection> conn_;
    RepositoryOptions options_;
};

} // namespace qm
