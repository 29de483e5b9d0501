/*
 * Counts commits by reading the first words of each statement and following the transaction depth.
 * classifyStatement names the kind, execute passes the SQL on and then adjusts depth_, and
 * committed counts and may end the process. The SQL runs first, so a statement that throws changes
 * neither depth nor count.
 */
#include "crash/harness/commit_counter.h"

#include <algorithm>
#include <cctype>
#include <csignal>

namespace qm::crash {

namespace {

// Takes up to count words of letters in upper case: "rollback to sp1" with 2 gives "ROLLBACK TO".
std::string leadingWords(const std::string& sql, int count) {
    std::string out;
    std::size_t i = 0;
    for (int word = 0; word < count; ++word) {
        while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) {
            ++i;
        }
        if (i >= sql.size()) {
            break;
        }
        if (word > 0) {
            out += ' ';
        }
        while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i]))) {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i])));
            ++i;
        }
    }
    return out;
}

} // namespace

StatementKind classifyStatement(const std::string& sql) {
    const std::string two = leadingWords(sql, 2);
    const std::string first = two.substr(0, two.find(' '));
    if (first == "BEGIN") {
        return StatementKind::begin;
    }
    if (first == "SAVEPOINT") {
        return StatementKind::savepoint;
    }
    if (first == "RELEASE") {
        return StatementKind::release;
    }
    if (first == "COMMIT" || first == "END") {
        return StatementKind::commit;
    }
    if (first == "ROLLBACK") {
        return two == "ROLLBACK TO" ? StatementKind::rollbackTo : StatementKind::rollback;
    }
    static const char* const writes[] = {"INSERT", "UPDATE", "DELETE", "REPLACE",
                                         "CREATE", "DROP",   "ALTER",  "WITH"};
    if (std::any_of(std::begin(writes), std::end(writes),
                    [&](const char* w) { return first == w; })) {
        return StatementKind::write;
    }
    return StatementKind::other;
}

ExecResult CommitCounter::execute(const std::string& sql, const SqlParams& params) {
    const StatementKind kind = classifyStatement(sql);
    const ExecResult result = inner_->execute(sql, params);
    switch (kind) {
    case StatementKind::begin:
        depth_ = 1;
        break;
    case StatementKind::savepoint:
        ++depth_;
        break;
    case StatementKind::release:
        // Only a release that brings the depth to 0 commits. Begin, savepoint, release, commit
        // runs 1, 2, 1, 0 and counts once.
        if (depth_ > 0 && --depth_ == 0) {
            committed();
        }
        break;
    case StatementKind::commit:
        depth_ = 0;
        committed();
        break;
    case StatementKind::rollback:
        depth_ = 0;
        break;
    case StatementKind::write:
        // SQLite commits a write by itself outside a transaction; inside one it waits for the
        // closing commit.
        if (depth_ == 0) {
            committed();
        }
        break;
    case StatementKind::rollbackTo:
    case StatementKind::other:
        break;
    }
    return result;
}

void CommitCounter::committed() {
    ++commits_;
    // SIGKILL cannot be caught, so no destructor or exit handler runs after this commit.
    if (killAt_ > 0 && commits_ == killAt_) {
        std::raise(SIGKILL);
    }
}

} // namespace qm::crash
