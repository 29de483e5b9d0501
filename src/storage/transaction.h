#pragma once
// All-or-nothing writes: BEGIN IMMEDIATE on construction, ROLLBACK unless
// commit() was reached. IMMEDIATE takes the write lock up front, so a
// second connection's writes wait on the busy timeout instead of failing a
// half-done action.

#include "storage/sql_connection.h"

#include <type_traits>
#include <utility>

namespace qm {

class Transaction {
public:
    explicit Transaction(SqlConnection& conn);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws when the engine refuses the commit; the destructor then rolls back.
    void commit();

private:
    SqlConnection& conn_;
    bool open_ = true;
};

// Runs body inside one transaction and returns what it returns.
template <typename Body> decltype(auto) inTransaction(SqlConnection& conn, Body&& body) {
    Transaction tx(conn);
    if constexpr (std::is_void_v<decltype(std::forward<Body>(body)())>) {
        std::forward<Body>(body)();
        tx.commit();
    } else {
        decltype(auto) result = std::forward<Body>(body)();
        tx.commit();
        return result;
    }
}

} // namespace qm
