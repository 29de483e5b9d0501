#include "storage/transaction.h"

namespace qm {

Transaction::Transaction(SqlConnection& conn) : conn_(conn) {
    conn_.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!open_) {
        return;
    }
    try {
        conn_.execute("ROLLBACK");
    } catch (...) {
        // The error that stopped the work is the one worth reporting; SQLite has
        // already rolled back when it reports the transaction gone.
    }
}

void Transaction::commit() {
    conn_.execute("COMMIT");
    open_ = false;
}

} // namespace qm
