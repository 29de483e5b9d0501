/*
 * Assembles one SQL statement per call and runs it on the given connection. Table, column and
 * where texts become part of the statement itself, while values travel as ? parameters in matching
 * order.
 */
#include "storage/update_columns.h"

#include "storage/row_reader.h"

namespace qm {

void updateColumns(SqlConnection& conn, const std::string& table, const std::string& id,
                   const ColumnWrites& columns, const Clock& now) {
    if (columns.empty()) {
        return;
    }
    std::string sql = "UPDATE " + table + " SET ";
    SqlParams params;
    for (const auto& [column, value] : columns.entries()) {
        // Each pair may end in a comma because updated_at follows: one column a gives SET a = ?,
        // updated_at = ? WHERE id = ?, with three parameters.
        sql += column + " = ?, ";
        params.push_back(value);
    }
    sql += "updated_at = ? WHERE id = ?";
    params.push_back(now());
    params.push_back(id);
    conn.execute(sql, params);
}

void softDelete(SqlConnection& conn, const std::string& table, const std::string& id,
                const Clock& now) {
    const Instant t = now();
    conn.execute("UPDATE " + table + " SET deleted_at = ?, updated_at = ? WHERE id = ?",
                 {t, t, id});
}

std::int64_t nextSortOrder(SqlConnection& conn, const std::string& table, const std::string& where,
                           const SqlParams& params) {
    const auto rows =
        conn.select("SELECT MAX(sort_order) AS largest FROM " + table + " WHERE " + where, params);
    if (rows.empty()) {
        return 0;
    }
    // MAX over no rows yields one row holding NULL, hence the 0; a largest of 4 gives 5.
    const auto largest = rows::optionalInteger(rows.front(), "largest");
    return largest ? *largest + 1 : 0;
}

} // namespace qm
