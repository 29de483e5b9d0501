/*
 * Supplies two comparisons for tests that ask whether an action left things alone. expectSameState
 * compares two in-memory states member by member, while dumpTables reads the whole database into a
 * map that can be compared with ==.
 */
#pragma once
// What "nothing changed" means for the file and for the store's memory.

#include "state/store_state.h"
#include "storage/sql_connection.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace qm::test {

using Dump = std::map<std::string, std::vector<SqlRow>>;

// Two null pointers are equal; a null and a value are not. Different objects with equal contents
// pass too, so a state rebuilt from the same rows still counts as unchanged.
template <typename T> bool sameValue(const Shared<T>& a, const Shared<T>& b) {
    return a == b || (a && b && *a == *b);
}

inline void expectSameState(const StoreState& a, const StoreState& b) {
    EXPECT_EQ(a.ready, b.ready);
    EXPECT_TRUE(sameValue(a.settings, b.settings)) << "settings";
    EXPECT_TRUE(sameValue(a.projects, b.projects)) << "projects";
    EXPECT_TRUE(sameValue(a.habits, b.habits)) << "habits";
    EXPECT_EQ(a.today, b.today);
    EXPECT_TRUE(sameValue(a.plan, b.plan)) << "plan";
    EXPECT_TRUE(sameValue(a.blocks, b.blocks)) << "blocks";
    EXPECT_TRUE(sameValue(a.active, b.active)) << "active";
    EXPECT_TRUE(sameValue(a.habitLogs, b.habitLogs)) << "habitLogs";
    EXPECT_EQ(a.parkingOpen, b.parkingOpen);
    EXPECT_TRUE(sameValue(a.moment, b.moment)) << "moment";
    EXPECT_TRUE(sameValue(a.lastFinished, b.lastFinished)) << "lastFinished";
    EXPECT_TRUE(sameValue(a.dayClose, b.dayClose)) << "dayClose";
    EXPECT_TRUE(sameValue(a.tasks, b.tasks)) << "tasks";
    EXPECT_EQ(a.awayGapMs, b.awayGapMs);
    EXPECT_EQ(a.sessionPromptOpen, b.sessionPromptOpen);
}

// Every row of every table, in storage order.
inline Dump dumpTables(SqlConnection& conn) {
    Dump tables;
    for (const auto& row :
         conn.select("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        const auto name = std::get<std::string>(row.at("name"));
        // Ordering by rowid lets two dumps of unchanged tables compare equal. A table declared
        // WITHOUT ROWID would make this query fail.
        tables[name] = conn.select("SELECT * FROM \"" + name + "\" ORDER BY rowid");
    }
    return tables;
}

} // namespace qm::test
