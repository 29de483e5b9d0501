#pragma once
// The two operations everything above storage uses to reach the database.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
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

// While it lives, the connection keeps only a few of the pages it reads; it must not
// outlive the connection.
class PageCacheBound {
public:
    PageCacheBound() = default;
    explicit PageCacheBound(std::function<void()> restore) : restore_(std::move(restore)) {}
    PageCacheBound(PageCacheBound&& other) noexcept : restore_(std::exchange(other.restore_, {})) {}
    PageCacheBound(const PageCacheBound&) = delete;
    PageCacheBound& operator=(const PageCacheBound&) = delete;
    PageCacheBound& operator=(PageCacheBound&&) = delete;
    ~PageCacheBound() {
        if (restore_) {
            restore_();
        }
    }

private:
    std::function<void()> restore_;
};

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual ExecResult execute(const std::string& sql, const SqlParams& params = {}) = 0;
    virtual std::vector<SqlRow> select(const std::string& sql, const SqlParams& params = {}) = 0;

    // For reads that pass over many pages once (a table walked whole, the loading of a
    // day at start-up): their pages are not worth keeping in memory afterwards. A
    // connection that keeps no file pages has nothing to bound.
    virtual PageCacheBound boundPageCache() { return {}; }

    // A read that walks a whole table once.
    std::vector<SqlRow> selectScan(const std::string& sql, const SqlParams& params = {}) {
        const PageCacheBound bound = boundPageCache();
        return select(sql, params);
    }
};

} // namespace qm
