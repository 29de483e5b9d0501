#pragma once
// An in-memory database at the newest schema, with repositories on a hand-moved
// clock and ids "id-1", "id-2", ... in order of creation.

#include "storage/migrations.h"
#include "storage/repositories.h"
#include "storage/sqlite_connection.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace qm::test {

inline constexpr Instant startInstant = 1'750'000'000'000;

class StorageTest : public ::testing::Test {
protected:
    StorageTest() {
        applyMigrations(*conn, defaultMigrations(), [] { return startInstant; });
    }

    void advance(Instant ms) { clock += ms; }

    // The row as stored, for checking what the records do not show.
    SqlRow row(const std::string& table, const std::string& id) {
        const auto rows = conn->select("SELECT * FROM " + table + " WHERE id = ?", {id});
        EXPECT_EQ(rows.size(), 1u) << table << " " << id;
        return rows.empty() ? SqlRow{} : rows.front();
    }

    void setColumn(const std::string& table, const std::string& id, const std::string& column,
                   const SqlValue& value) {
        conn->execute("UPDATE " + table + " SET " + column + " = ? WHERE id = ?", {value, id});
    }

    std::shared_ptr<SqlConnection> conn{SqliteConnection::open(":memory:")};
    Instant clock = startInstant;
    int idsMade = 0;
    RepositoryOptions options{[this] { return clock; },
                              [this] { return "id-" + std::to_string(++idsMade); }};
    Repositories repos{conn, options};
};

} // namespace qm::test
