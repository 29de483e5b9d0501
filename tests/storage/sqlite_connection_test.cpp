/*
 * Checks the SQLite wrapper: how values and rows pass through it, which row counts and error texts
 * it reports, and how it treats files, the page cache and a second connection. The first group
 * runs on in-memory databases that vanish with their connection. The SqliteConnectionFile group
 * works in temporary directories, because write-ahead logging, damaged files and concurrent
 * writers need a real file. Failures are expected as StorageError, and storageErrorOf turns them
 * into text to compare.
 */
#include "storage/sqlite_connection.h"
#include "temp_dir.h"

#include <atomic>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

namespace qm {
namespace {

using ::testing::HasSubstr;

// Returns a marker when nothing was thrown. No expected message contains it, so a missing failure
// shows up as a readable mismatch. Exceptions of other types pass through and fail the test.
std::string storageErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const StorageError& e) {
        return e.what();
    }
    return "<no StorageError>";
}

TEST(SqliteConnection, ValuesComeBackAsStored) {
    auto db = SqliteConnection::open(":memory:");
    // A column declared without a type makes SQLite store each value as it was bound, so no
    // conversion hides a mistake in the wrapper.
    db->execute("CREATE TABLE t (v)");
    // The negative integer is one beyond 2^53 in size, so a detour through double would change its
    // last digit. The text with a zero byte is built with its length, 10, because a plain literal
    // would end at the zero.
    const std::vector<SqlValue> values = {
        SqlValue{std::int64_t{1'767'225'600'123}},
        SqlValue{std::int64_t{-9'007'199'254'740'993}},
        SqlValue{2.5},
        SqlValue{std::string("Käse ☕ \"quoted\"")},
        SqlValue{std::string("nul\0inside", 10)},
        SqlValue{nullptr},
    };
    for (const auto& v : values) {
        db->execute("INSERT INTO t (v) VALUES (?)", {v});
    }
    const auto rows = db->select("SELECT v FROM t ORDER BY rowid");
    ASSERT_EQ(rows.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // SqlValue equality covers the type as well, so an integer that came back as a double
        // would fail.
        EXPECT_EQ(rows[i].at("v"), values[i]) << "row " << i;
    }
}

TEST(SqliteConnection, RowsUseColumnNamesAndAliasesAndBlobsReadAsText) {
    auto db = SqliteConnection::open(":memory:");
    const auto rows = db->select("SELECT 1 AS n, x'414243' AS b, 'a' AS last, NULL AS absent");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("n"), SqlValue{std::int64_t{1}});
    EXPECT_EQ(rows[0].at("b"), SqlValue{std::string("ABC")});
    EXPECT_EQ(rows[0].at("last"), SqlValue{std::string("a")});
    // A NULL column is present in the row with a null value; at() would throw if it were left out.
    EXPECT_EQ(rows[0].at("absent"), SqlValue{nullptr});
    EXPECT_TRUE(db->select("SELECT 1 AS n WHERE 0").empty());
}

TEST(SqliteConnection, RowsAffectedCountsOnlyRowsThisStatementChanged) {
    auto db = SqliteConnection::open(":memory:");
    // The steps share one database, so their order matters: the UPDATE turns 'a' and 'b' into 'z',
    // which is why the later DELETE finds two rows. An UPDATE that matches nothing must also
    // report 0, not the count of the change before it.
    const std::vector<std::pair<std::string, std::int64_t>> steps = {
        {"CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)", 0},
        {"INSERT INTO t (v) VALUES ('a'), ('b'), ('c')", 3},
        // DDL and transaction control after a change must not report the earlier count.
        {"CREATE INDEX t_v ON t(v)", 0},
        {"BEGIN", 0},
        {"UPDATE t SET v = 'z' WHERE v <> 'c'", 2},
        {"COMMIT", 0},
        {"UPDATE t SET v = 'q' WHERE id = 999", 0},
        {"PRAGMA user_version = 3", 0},
        {"DELETE FROM t WHERE v = 'z'", 2},
        {"CREATE TABLE u (x)", 0},
        {"DROP TABLE u", 0},
        {"SELECT * FROM t", 0},
    };
    for (const auto& [sql, expected] : steps) {
        EXPECT_EQ(db->execute(sql).rowsAffected, expected) << sql;
    }
}

TEST(SqliteConnection, TransactionsCommitAndRollBack) {
    auto db = SqliteConnection::open(":memory:");
    db->execute("CREATE TABLE t (v)");
    db->execute("BEGIN");
    db->execute("INSERT INTO t VALUES (1)");
    db->execute("ROLLBACK");
    // Covers the second way to begin, which takes the write lock at once. Only 2 may remain, since
    // 1 was rolled back.
    db->execute("BEGIN IMMEDIATE");
    db->execute("INSERT INTO t VALUES (2)");
    db->execute("COMMIT");
    const auto rows = db->select("SELECT v FROM t");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("v"), SqlValue{std::int64_t{2}});
}

TEST(SqliteConnection, FailuresCarryTheEngineMessage) {
    auto db = SqliteConnection::open(":memory:");
    db->execute("CREATE TABLE t (v TEXT NOT NULL CHECK (v IN ('a','b')))");
    // A misspelt keyword and a missing table fail while the SQL is compiled, the constraint errors
    // only while it runs. Both paths must carry the engine's text.
    EXPECT_THAT(storageErrorOf([&] { db->execute("SELEC 1"); }), HasSubstr("syntax error"));
    EXPECT_THAT(storageErrorOf([&] { db->select("SELECT * FROM missing"); }),
                HasSubstr("no such table: missing"));
    EXPECT_THAT(storageErrorOf([&] { db->execute("INSERT INTO t VALUES (NULL)"); }),
                HasSubstr("NOT NULL constraint failed: t.v"));
    EXPECT_THAT(storageErrorOf([&] { db->execute("INSERT INTO t VALUES ('c')"); }),
                HasSubstr("CHECK constraint failed"));
    // A failed statement leaves the connection usable.
    EXPECT_EQ(db->execute("INSERT INTO t VALUES ('a')").rowsAffected, 1);
}

TEST(SqliteConnection, RejectsWrongValueCountsAndSecondStatements) {
    auto db = SqliteConnection::open(":memory:");
    db->execute("CREATE TABLE t (a, b)");
    // SQLite would treat the unbound second placeholder as NULL and insert the row, so the wrapper
    // has to compare the counts itself.
    EXPECT_THROW(db->execute("INSERT INTO t VALUES (?, ?)", {std::int64_t{1}}), StorageError);
    EXPECT_THROW(db->select("SELECT 1", {std::int64_t{1}}), StorageError);
    EXPECT_THROW(db->execute("INSERT INTO t VALUES (1, 2); DROP TABLE t"), StorageError);
    // Blank text compiles to no statement at all, which counts as an error and not as a silent
    // success.
    EXPECT_THROW(db->execute("   "), StorageError);
    // Proves that the rejected calls had no effect: the table still exists, and not even the valid
    // first INSERT of the two-statement text was run.
    EXPECT_TRUE(db->select("SELECT * FROM t").empty());
    // Trailing semicolons, whitespace and comments are not a second statement.
    EXPECT_EQ(db->execute("INSERT INTO t VALUES (1, 2);  -- done\n").rowsAffected, 1);
}

TEST(SqliteConnectionFile, CreatesTheFileInWalModeAndKeepsDataAcrossOpens) {
    test::TempDir dir;
    const auto path = dir.file("quillmoth.db");
    {
        // The inner scope closes this connection before the file is opened again, so the 42 read
        // later must come from disk.
        auto db = SqliteConnection::open(path);
        EXPECT_EQ(db->select("PRAGMA journal_mode").at(0).at("journal_mode"),
                  SqlValue{std::string("wal")});
        db->execute("CREATE TABLE t (v)");
        db->execute("INSERT INTO t VALUES (42)");
    }
    ASSERT_TRUE(std::filesystem::exists(path));
    auto again = SqliteConnection::open(path);
    EXPECT_EQ(again->select("SELECT v FROM t").at(0).at("v"), SqlValue{std::int64_t{42}});
}

TEST(SqliteConnectionFile, AScanReadsLikeASelectAndLeavesThePageCacheSizeAsItWas) {
    test::TempDir dir;
    auto db = SqliteConnection::open(dir.file("quillmoth.db"));
    const auto cacheSize = [&] { return db->select("PRAGMA cache_size").at(0).at("cache_size"); };
    // The size is compared with whatever it was at the start, so the test does not depend on the
    // default.
    const SqlValue kept = cacheSize();
    db->execute("CREATE TABLE t (v)");
    for (std::int64_t i = 0; i < 3; ++i) {
        db->execute("INSERT INTO t VALUES (?)", {i});
    }
    EXPECT_EQ(db->selectScan("SELECT v FROM t WHERE v >= ? ORDER BY v", {std::int64_t{1}}),
              db->select("SELECT v FROM t WHERE v >= ? ORDER BY v", {std::int64_t{1}}));
    EXPECT_EQ(cacheSize(), kept);
    EXPECT_THROW(db->selectScan("SELECT nope FROM t"), StorageError);
    // The size must also be put back when the scan throws, not only when it returns rows.
    EXPECT_EQ(cacheSize(), kept);
}

TEST(SqliteConnectionFile, ABoundOnlyShrinksThePageCacheAndPutsItsSizeBack) {
    test::TempDir dir;
    auto db = SqliteConnection::open(dir.file("quillmoth.db"));
    db->execute("CREATE TABLE t (v)");
    const auto cacheSize = [&] { return db->select("PRAGMA cache_size").at(0).at("cache_size"); };
    struct Case {
        const char* name;
        std::int64_t standing; // KiB when negative, pages when positive
        std::int64_t bounded;
    };
    // With 4096-byte pages, 4000 pages are about 16000 KiB and get cut to 256 KiB, while 10 pages
    // are 40 KiB and stay as they are. Comparing the bare numbers would go wrong, because the sign
    // decides the unit.
    const Case cases[] = {
        {"large, in KiB", -16384, -256},
        {"already small, in KiB", -64, -64},
        {"large, in pages", 4000, -256},
        {"already small, in pages", 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db->execute("PRAGMA cache_size=" + std::to_string(c.standing));
        {
            // The bound lasts as long as this object, so it needs a name: a temporary would be
            // destroyed at the end of the line and lift the bound at once.
            const PageCacheBound bound = db->boundPageCache();
            EXPECT_EQ(cacheSize(), SqlValue{c.bounded});
            // A scan inside the bound neither grows the cache nor lifts the bound.
            db->selectScan("SELECT v FROM t");
            EXPECT_EQ(cacheSize(), SqlValue{c.bounded});
        }
        // Expects the exact earlier setting, with its unit: 4000 pages must not come back as an
        // equal amount in KiB.
        EXPECT_EQ(cacheSize(), SqlValue{c.standing});
    }
}

// Reports the memory this connection's page cache holds now, not the limit set for it. SQLite
// counts in bytes, and the division rounds down to whole KiB. The final 0 leaves the counters
// alone.
std::int64_t pageCacheKiB(const SqliteConnection& db) {
    int used = 0;
    int highwater = 0;
    sqlite3_db_status(db.handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highwater, 0);
    return used / 1024;
}

TEST(SqliteConnectionFile, ReadsUnderABoundLeaveFewPagesInMemory) {
    test::TempDir dir;
    const auto path = dir.file("quillmoth.db");
    {
        // About 2 MiB of rows: far more than the bound, far less than the standing cache.
        auto writer = SqliteConnection::open(path);
        writer->execute("CREATE TABLE t (v TEXT)");
        // hex(zeroblob(128)) gives 256 zeros and the row number is appended, so 8000 rows of about
        // 260 bytes make up the 2 MiB.
        writer->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                        "WHERE i < 8000) INSERT INTO t SELECT hex(zeroblob(128)) || i FROM n");
    }
    // A fresh connection starts with an empty cache, so pages left over from writing do not count.
    auto db = SqliteConnection::open(path);
    // Every row has to be read to test its ending. One number in ten ends in 7, which gives 800 of
    // 8000.
    const std::string read = "SELECT count(*) AS n FROM t WHERE v LIKE '%7'";
    {
        const PageCacheBound bound = db->boundPageCache();
        EXPECT_EQ(db->select(read).at(0).at("n"), SqlValue{std::int64_t{800}});
        // Leaves room above the 256 KiB bound for the cache's own overhead, yet stays far below
        // the size of the table.
        EXPECT_LE(pageCacheKiB(*db), 512);
    }
    // Lifting the bound restores the limit but does not bring pages back, so usage is still low.
    EXPECT_LE(pageCacheKiB(*db), 512);
    // The same read without a bound keeps every page it touched.
    db->select(read);
    // Shows that the measurement would notice an unbounded read: most of the 2 MiB is now held in
    // memory.
    EXPECT_GE(pageCacheKiB(*db), 1536);
}

TEST(SqliteConnectionFile, AnEmptyFileIsAnEmptyDatabase) {
    test::TempDir dir;
    const auto path = dir.file("empty.db");
    // SQLite takes a file of zero bytes for a new database, so opening it must not fail as it does
    // for other foreign content.
    test::writeBytes(path, "");
    auto db = SqliteConnection::open(path);
    EXPECT_TRUE(db->select("SELECT name FROM sqlite_master").empty());
}

// Makes bytes that look random but are the same on every run, because the seed is fixed. The
// unsigned arithmetic wraps at 32 bits by definition, and the top byte is used because the low
// bits of such a generator repeat after few steps.
std::string pseudoRandomBytes(std::size_t n) {
    std::string bytes(n, '\0');
    std::uint32_t state = 12345;
    for (auto& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<char>(state >> 24);
    }
    return bytes;
}

TEST(SqliteConnectionFile, AFileThatIsNotADatabaseFailsAtOpenAndIsLeftAlone) {
    // The last case has the right first 16 bytes, including the closing zero that the explicit
    // length keeps, and fills up to 4096 with noise. It passes a check of the signature alone and
    // must still be refused.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"short text", "hello"},
        {"a page of text", std::string(4096, 'x')},
        {"random bytes", pseudoRandomBytes(8192)},
        {"header then garbage", std::string("SQLite format 3\0", 16) + pseudoRandomBytes(4080)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        const auto path = dir.file("quillmoth.db");
        test::writeBytes(path, bytes);
        // The failure has to come from open itself, as no query follows. SQLite words it
        // differently depending on how far it gets, so either message is accepted.
        const auto message = storageErrorOf([&] { SqliteConnection::open(path); });
        EXPECT_THAT(message,
                    ::testing::AnyOf(HasSubstr("file is not a database"), HasSubstr("malformed")));
        // Opening must not write before it knows the file is a database: the bytes stay the same
        // and no journal files appear beside it.
        EXPECT_EQ(test::readBytes(path), bytes);
        EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
        EXPECT_FALSE(std::filesystem::exists(path + "-shm"));
        EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    }
}

TEST(SqliteConnectionFile, FailuresAboutTheFileNameItAndTheCause) {
    test::TempDir dir;
    const auto path = dir.file("quillmoth.db");
    auto db = SqliteConnection::open(path);
    db->execute("CREATE TABLE t (v)");
    // A page limit stands in for a full disk: the engine reports both alike.
    const auto pages =
        std::get<std::int64_t>(db->select("PRAGMA page_count").at(0).at("page_count"));
    // Sets the limit to the present size, so that any growth fails. The 100,000-byte value below
    // cannot fit into the existing pages.
    db->select("PRAGMA max_page_count = " + std::to_string(pages));
    EXPECT_EQ(storageErrorOf(
                  [&] { db->execute("INSERT INTO t VALUES (?)", {std::string(100'000, 'x')}); }),
              "The disk holding " + path + " is full (database or disk is full)");
    // Makes this connection refuse writes, which SQLite reports as it does for a read-only
    // database. The expected text puts the path first and the engine's words in brackets.
    db->execute("PRAGMA query_only = 1");
    EXPECT_EQ(storageErrorOf([&] { db->execute("INSERT INTO t VALUES (1)"); }),
              path + " cannot be written (attempt to write a readonly database)");
    // Ordinary SQL errors keep the engine's words alone.
    EXPECT_EQ(storageErrorOf([&] { db->select("SELECT * FROM missing"); }),
              "no such table: missing");
}

TEST(SqliteConnectionFile, ADirectoryCannotBeOpened) {
    test::TempDir dir;
    // A directory with the database's name occupies the path, so SQLite can neither open nor
    // create a file there.
    std::filesystem::create_directory(dir.file("quillmoth.db"));
    EXPECT_THROW(SqliteConnection::open(dir.file("quillmoth.db")), StorageError);
}

TEST(SqliteConnectionFile, TwoConnectionsWritingAlternatelyBothLand) {
    test::TempDir dir;
    const auto path = dir.file("quillmoth.db");
    auto main = SqliteConnection::open(path);
    auto capture = SqliteConnection::open(path);
    main->execute("CREATE TABLE t (who TEXT, n INTEGER)");
    // Each INSERT commits on its own, so the write lock is free again before the other connection
    // needs it.
    for (std::int64_t i = 0; i < 3; ++i) {
        main->execute("INSERT INTO t VALUES ('main', ?)", {i});
        capture->execute("INSERT INTO t VALUES ('capture', ?)", {i});
    }
    // Both connections must see all six rows, three of their own and three from the other.
    EXPECT_EQ(main->select("SELECT count(*) AS n FROM t").at(0).at("n"), SqlValue{std::int64_t{6}});
    EXPECT_EQ(capture->select("SELECT count(*) AS n FROM t").at(0).at("n"),
              SqlValue{std::int64_t{6}});
}

TEST(SqliteConnectionFile, AWriteDuringAnotherConnectionsTransactionWaitsAndLands) {
    test::TempDir dir;
    const auto path = dir.file("quillmoth.db");
    auto main = SqliteConnection::open(path);
    auto capture = SqliteConnection::open(path);
    main->execute("CREATE TABLE t (who TEXT)");

    // Takes the write lock now, before the second thread starts, so its INSERT is certain to meet
    // a lock if it runs before the commit.
    main->execute("BEGIN IMMEDIATE");
    main->execute("INSERT INTO t VALUES ('main-1')");
    // Readers are not blocked by the open write transaction and see the last commit.
    EXPECT_TRUE(capture->select("SELECT * FROM t").empty());

    std::atomic<bool> started{false};
    std::string captureError;
    // The exception is caught inside the thread, since one that escaped would end the whole
    // program. Its text goes into captureError, which is read only after join.
    std::thread writer([&] {
        started = true;
        try {
            capture->execute("INSERT INTO t VALUES ('capture')");
        } catch (const StorageError& e) {
            captureError = e.what();
        }
    });
    while (!started) {
        std::this_thread::yield();
    }
    // started is set before the INSERT is issued, so this pause gives the writer time to reach the
    // lock. The order of the rows does not depend on it, because main holds the lock until COMMIT.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    main->execute("INSERT INTO t VALUES ('main-2')");
    main->execute("COMMIT");
    writer.join();

    // An empty text means the write waited for the lock and did not fail with a busy error.
    EXPECT_EQ(captureError, "");
    const auto rows = main->select("SELECT who FROM t ORDER BY rowid");
    ASSERT_EQ(rows.size(), 3u);
    // Both rows of the transaction come before the waiting one, although the second was inserted
    // after the writer had started.
    EXPECT_EQ(rows[0].at("who"), SqlValue{std::string("main-1")});
    EXPECT_EQ(rows[1].at("who"), SqlValue{std::string("main-2")});
    EXPECT_EQ(rows[2].at("who"), SqlValue{std::string("capture")});
}

} // namespace
} // namespace qm
