#pragma once
// The two operations everything above storage uses to reach the database.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace qm {

// Values as the engine stores them: NULL, INTEGER, REAL, TEXT.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using SqlParams = std::vector<SqlValue>;
using SqlRow = std::map<std::string, SqlValue>;

struct ExecResult {
    std::int64_t rowsAffected = 0;
};

// Any failure of the engine, carrying its message unchanged.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual ExecResult execute(const std::string& sql, const SqlParams& params = {}) = 0;
    virtual std::vector<SqlRow> select(const std::string& sql, const SqlParams& params = {}) = 0;
    // A read that walks a whole table once, whose pages are not worth keeping in memory.
    virtual std::vector<SqlRow> selectScan(const std::string& sql, const SqlParams& params = {}) {
        return select(sql, params);
    }
};

} // namespace qm
