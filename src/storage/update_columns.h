#pragma once
// The shared write mechanics of the repositories: partial updates from patches,
// soft deletes and the next sort order.

#include "model/time.h"
#include "storage/sql_connection.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm {

inline SqlValue toSqlValue(const std::string& v) {
    return v;
}
inline SqlValue toSqlValue(std::int64_t v) {
    return v;
}
inline SqlValue toSqlValue(double v) {
    return v;
}
inline SqlValue toSqlValue(bool v) {
    return std::int64_t{v ? 1 : 0};
}
template <class T> SqlValue toSqlValue(const std::optional<T>& v) {
    return v ? toSqlValue(*v) : SqlValue{nullptr};
}

// The columns a patch writes, in the patch's order. An absent field adds nothing; a
// present-but-empty nullable field (std::optional<std::optional<T>> holding nullopt)
// writes NULL.
class ColumnWrites {
public:
    template <class T> ColumnWrites& add(const std::string& column, const std::optional<T>& value) {
        if (value) {
            entries_.emplace_back(column, toSqlValue(*value));
        }
        return *this;
    }

    // Always written; an empty optional writes NULL.
    template <class T> ColumnWrites& set(const std::string& column, const T& value) {
        entries_.emplace_back(column, toSqlValue(value));
        return *this;
    }

    bool empty() const { return entries_.empty(); }
    const std::vector<std::pair<std::string, SqlValue>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, SqlValue>> entries_;
};

// One UPDATE of the written columns plus updated_at on the row with that id, whether
// or not it is soft-deleted. Runs nothing, and leaves updated_at alone, when nothing is
// written; the clock is only read when something is.
void updateColumns(SqlConnection& conn, const std::string& table, const std::string& id,
                   const ColumnWrites& columns, const Clock& now);

// Sets deleted_at and updated_at of the row with that id to one instant.
void softDelete(SqlConnection& conn, const std::string& table, const std::string& id,
                const Clock& now);

// One above the largest sort_order of the rows matching `where`, deleted rows
// included, or 0 when none match.
std::int64_t nextSortOrder(SqlConnection& conn, const std::string& table, const std::string& where,
                           const SqlParams& params);

} // namespace qm
