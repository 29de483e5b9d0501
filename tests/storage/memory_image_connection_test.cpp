/*
 * Tests a SQLite database that lives in memory and is saved as base64 text in a key/value store. A
 * write starts a delayed save through the timers; when the delay has passed, or the connection
 * closes first, the whole image goes to the store, and a later open restores it. FakeStore and
 * FakeTimers stand in for the outside world, so time moves solely when a test advances it. Opening
 * a second connection on the same store plays the part of a program restart.
 */
#include "fake_timers.h"
#include "storage/memory_image_base64.h"
#include "storage/memory_image_connection.h"
#include "storage/migrations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace qm {
namespace {

using test::FakeTimers;

// The program's key/value store, counting saves; `refuse` makes writes fail.
struct FakeStore {
    std::map<std::string, std::string> values;
    int saves = 0;
    // A store can refuse a write by returning false or by throwing; both ways are tested.
    enum class Refuse { no, withFalse, withThrow } refuse = Refuse::no;

    // Both functions capture this, so the store must stay at its address for as long as a
    // connection uses the port.
    ImageKeyValue port() {
        return {[this](const std::string& key) -> std::optional<std::string> {
                    const auto it = values.find(key);
                    return it == values.end() ? std::nullopt : std::optional(it->second);
                },
                [this](const std::string& key, const std::string& value) {
                    if (refuse == Refuse::withThrow) {
                        throw std::runtime_error("quota exceeded");
                    }
                    if (refuse == Refuse::withFalse) {
                        return false;
                    }
                    // Counted after the refusals, so saves holds successful writes alone.
                    ++saves;
                    values[key] = value;
                    return true;
                }};
    }
};

const RepositoryOptions fixedOptions{[] { return Instant{1'750'000'000'000}; },
                                     [] {
                                         // The counter is static and never reset, so ids stay
                                         // unique across all tests in the process. Tests should
                                         // not rely on a particular number.
                                         static int n = 0;
                                         return "id-" + std::to_string(++n);
                                     }};

class MemoryImage : public ::testing::Test {
protected:
    // Each call builds a new connection on the shared store and timers, with migrations applied.
    std::shared_ptr<Repositories> openRepos(bool fresh = false) {
        return openImageRepositories({store.port(), timers.starter(), fresh}, true, fixedOptions);
    }

    // As fixture members, the store and timers outlive the connections that the tests hold in
    // local variables.
    FakeStore store;
    FakeTimers timers;
};

TEST(MemoryImageBase64, EncodesAndDecodesTheStandardVectors) {
    // The last entry reaches the two special characters: its 24 bits split into 62, 63, 62, 63,
    // which are written as +/+/.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff\xbf", 3), "+/+/"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(encodeBase64(bytes), text);
        EXPECT_EQ(decodeBase64(text), bytes) << text;
    }
    std::string everyByte;
    // Covers zero bytes and values above 127. As 256 leaves a remainder of 1 when divided by 3,
    // the encoded text also ends in padding.
    for (int b = 0; b < 256; ++b) {
        everyByte += static_cast<char>(b);
    }
    EXPECT_EQ(decodeBase64(encodeBase64(everyByte)), everyByte);
}

TEST(MemoryImageBase64, RefusesTextThatIsNotPaddedStandardBase64) {
    // In Zh== the h stands for 33, binary 100001, whose low four bits belong to no byte and must
    // be zero, as in Zg==. In Zm9= the 9 stands for 61, whose low two bits must be zero, as in
    // Zm8=.
    const char* cases[] = {
        "Zg",       // padding left off
        "Zg=",      // not a multiple of four
        "Z===",     // too much padding
        "====",     // padding only
        "Zg==Zm8=", // padding inside
        "Zm9v!A==", // outside the alphabet
        "-_-_",     // the URL alphabet
        "Zh==",     // padded bits set: not what any bytes encode to
        "Zm9=",     // the same with one padding character
        "Zm9v\nYg==",
    };
    for (const char* text : cases) {
        EXPECT_EQ(decodeBase64(text), std::nullopt) << text;
    }
}

TEST_F(MemoryImage, WhatWasWrittenIsThereAfterOpeningAgain) {
    {
        auto repos = openRepos();
        repos->parking.create("call the plumber");
        timers.advance(memoryImageSaveDelayMs);
    }
    ASSERT_EQ(store.values.count(memoryImageKey), 1u);
    EXPECT_TRUE(decodeBase64(store.values[memoryImageKey]).has_value());

    // Opened without the repositories and their migrations, so the table and the row can come from
    // nowhere but the stored image.
    auto conn = MemoryImageConnection::open({store.port(), timers.starter()});
    EXPECT_TRUE(conn->restored());
    const auto rows = conn->select("SELECT text FROM parking_items");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<std::string>(rows[0].at("text")), "call the plumber");
}

TEST_F(MemoryImage, AStoredValueThatIsNoImageStartsAnEmptyDatabase) {
    // Each entry gets further than plain nonsense in its own way: one fails to decode, two decode
    // to bytes that are no database, and one is empty.
    const std::string cases[] = {
        "not base64 at all!",
        "Zm9vYmFy",                           // decodes, but is no database
        encodeBase64(std::string(4096, 'x')), // a page's worth of foreign bytes
        "",
    };
    for (const std::string& stored : cases) {
        store.values[memoryImageKey] = stored;
        auto conn = MemoryImageConnection::open({store.port(), timers.starter()});
        EXPECT_FALSE(conn->restored()) << stored;
        EXPECT_TRUE(conn->select("SELECT name FROM sqlite_master").empty()) << stored;
        // The empty database is usable: the first write's save replaces the bad value.
        conn->execute("CREATE TABLE t (x)");
        timers.advance(memoryImageSaveDelayMs);
        EXPECT_TRUE(decodeBase64(store.values[memoryImageKey]).has_value()) << stored;
    }
}

TEST_F(MemoryImage, FreshStartsEmptyAndKeepsTheStoredImageUntilTheFirstSave) {
    {
        auto repos = openRepos();
        repos->parking.create("older thought");
        timers.advance(memoryImageSaveDelayMs);
    }
    const std::string older = store.values[memoryImageKey];

    // The third field asks for a fresh start, which ignores the stored image but does not erase
    // it.
    auto conn = MemoryImageConnection::open({store.port(), timers.starter(), true});
    EXPECT_FALSE(conn->restored());
    EXPECT_TRUE(conn->select("SELECT name FROM sqlite_master").empty());
    EXPECT_EQ(store.values[memoryImageKey], older);

    // The migrations are the first writes here, so they start the save delay. One tick before it
    // ends the older image must still be in place.
    applyMigrations(*conn, defaultMigrations(), fixedOptions.now);
    timers.advance(memoryImageSaveDelayMs - 1);
    EXPECT_EQ(store.values[memoryImageKey], older);
    timers.advance(1);
    auto reopened = MemoryImageConnection::open({store.port(), timers.starter()});
    EXPECT_TRUE(reopened->restored());
    EXPECT_FALSE(reopened->select("SELECT name FROM sqlite_master").empty());
    // The table exists again through the migrations, but the older thought is gone.
    EXPECT_TRUE(reopened->select("SELECT id FROM parking_items").empty());
}

TEST_F(MemoryImage, ABurstOfWritesIsSavedOnceAfterTheLast) {
    auto conn = MemoryImageConnection::open({store.port(), timers.starter()});
    conn->execute("CREATE TABLE t (x)");
    for (int i = 0; i < 10; ++i) {
        timers.advance(100);
        conn->execute("INSERT INTO t VALUES (?)", {std::int64_t{i}});
    }
    // The table was created 1000 ms before the last insert, so a delay counted from the first
    // write would have run out by now. No save yet means that each write starts the delay anew.
    timers.advance(memoryImageSaveDelayMs - 1);
    EXPECT_EQ(store.saves, 0);
    timers.advance(1);
    EXPECT_EQ(store.saves, 1);
    // With no further write, no further save may follow.
    timers.advance(10'000);
    EXPECT_EQ(store.saves, 1);

    auto reopened = MemoryImageConnection::open({store.port(), timers.starter()});
    EXPECT_EQ(reopened->select("SELECT x FROM t").size(), 10u);
}

TEST_F(MemoryImage, AFailedSaveIsIgnoredAndTriedAgainAtTheNextWrite) {
    for (const auto refusal : {FakeStore::Refuse::withFalse, FakeStore::Refuse::withThrow}) {
        // Assigning in place keeps the store's address, so the port functions stay valid, and it
        // resets both the values and the count for this round.
        store = FakeStore{};
        auto conn = MemoryImageConnection::open({store.port(), timers.starter()});
        store.refuse = refusal;
        conn->execute("CREATE TABLE t (x)");
        // The save runs inside the timer callback, so an exception from the store would surface
        // here if it were let through.
        EXPECT_NO_THROW(timers.advance(memoryImageSaveDelayMs));
        EXPECT_EQ(store.values.count(memoryImageKey), 0u);
        // Nothing retries on its own: only the next write does.
        store.refuse = FakeStore::Refuse::no;
        timers.advance(10'000);
        EXPECT_EQ(store.saves, 0);
        // The save writes the whole image, so it also brings in the table whose own save was
        // refused.
        conn->execute("INSERT INTO t VALUES (1)");
        timers.advance(memoryImageSaveDelayMs);
        EXPECT_EQ(store.saves, 1);
        auto reopened = MemoryImageConnection::open({store.port(), timers.starter()});
        EXPECT_EQ(reopened->select("SELECT x FROM t").size(), 1u);
    }
}

TEST_F(MemoryImage, ClosingSavesAWriteStillWaitingForItsSave) {
    {
        auto conn = MemoryImageConnection::open({store.port(), timers.starter()});
        conn->execute("CREATE TABLE t (x)");
        conn->execute("INSERT INTO t VALUES (7)");
        // Half the delay leaves the save pending when the connection is destroyed at the end of
        // the block.
        timers.advance(memoryImageSaveDelayMs / 2);
    }
    EXPECT_EQ(store.saves, 1);
    // The cancelled timer does not save a second time.
    timers.advance(memoryImageSaveDelayMs);
    EXPECT_EQ(store.saves, 1);
    auto reopened = MemoryImageConnection::open({store.port(), timers.starter()});
    EXPECT_EQ(reopened->select("SELECT x FROM t").size(), 1u);
}

TEST_F(MemoryImage, AnUpdateMatchingNoRowChangesNothing) {
    auto repos = openRepos();
    // A statement that matches nothing is no error: it reports 0 rows. An unknown table does raise
    // a StorageError.
    EXPECT_EQ(repos->connection()
                  .execute("UPDATE parking_items SET text = 'x' WHERE id = ?", {"missing"})
                  .rowsAffected,
              0);
    EXPECT_THAT([&] { repos->connection().execute("INSERT INTO nowhere VALUES (1)"); },
                ::testing::Throws<StorageError>());
}

} // namespace
} // namespace qm
