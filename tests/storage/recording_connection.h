#pragma once
// Passes every call through to a real connection and keeps the statement texts, so a
// test can see exactly what a piece of storage code ran.

#include "storage/sql_connection.h"

#include <memory>
#include <string>
#include <vector>

namespace qm::test {

class RecordingConnection : public SqlConnection {
public:
    explicit RecordingConnection(std::shared_ptr<SqlConnection> inner) : inner_(std::move(inner)) {}

    ExecResult execute(const std::string& sql, const SqlParams& params = {}) override {
        statements.push_back(sql);
        return inner_->execute(sql, params);
    }
    std::vector<SqlRow> select(const std::string& sql, const SqlParams& params = {}) override {
        statements.push_back(sql);
        return inner_->select(sql, params);
    }

    std::vector<std::string> statements;

private:
    std::shared_ptr<SqlConnection> inner_;
};

} // namespace qm::test
