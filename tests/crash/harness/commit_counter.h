#pragma once
// A connection that counts what became durable: a COMMIT (or the release of an
// outermost savepoint), or a write run outside any transaction. It can end the
// process with SIGKILL right after the n-th of them, as a power cut or a crash
// at that moment would.

#include "storage/sql_connection.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qm::crash {

enum class StatementKind { begin, savepoint, release, commit, rollback, rollbackTo, write, other };

StatementKind classifyStatement(const std::string& sql);

class CommitCounter : public SqlConnection {
public:
    explicit CommitCounter(std::shared_ptr<SqlConnection> inner) : inner_(std::move(inner)) {}

    // 0 never kills.
    void killAfter(std::int64_t n) { killAt_ = n; }
    std::int64_t commits() const { return commits_; }
    bool inTransaction() const { return depth_ > 0; }

    ExecResult execute(const std::string& sql, const SqlParams& params = {}) override;
    std::vector<SqlRow> select(const std::string& sql, const SqlParams& params = {}) override {
        return inner_->select(sql, params);
    }

private:
    void committed();

    std::shared_ptr<SqlConnection> inner_;
    int depth_ = 0;
    std::int64_t commits_ = 0;
    std::int64_t killAt_ = 0;
};

} // namespace qm::crash
