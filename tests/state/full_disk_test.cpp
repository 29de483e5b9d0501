// A file system that is really full: a small tmpfs filled to its last byte.
// Ticking a task or starting a block then fails with the engine's own
// message, and the file and the screen stay as they were.

#include "state/store_comparison.h"
#include "state/store_fixture.h"
#include "storage/temp_dir.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace qm::test {
namespace {

using ::testing::HasSubstr;

class FullDiskTest : public StoreTest {
protected:
    void SetUp() override {
        disk = dir.path() / "disk";
        std::filesystem::create_directories(disk);
        // Mounting needs privileges, so a refusal skips the test instead of failing it. The skip
        // returns from SetUp() before mounted is set and before a database is opened; TearDown()
        // still runs and then has nothing to unmount.
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=4m") != 0) {
            GTEST_SKIP() << "cannot mount a small file system here (" << std::strerror(errno)
                         << "); the full disk is covered by injected faults only";
        }
        mounted = true;
        openDatabase((disk / "quillmoth.db").string());
    }

    void TearDown() override {
        // The store and the repositories go before the connection they work on, and the connection
        // goes before the file system that holds its file is detached.
        store.reset();
        repos.reset();
        conn.reset();
        if (mounted) {
            ::umount2(disk.c_str(), MNT_DETACH);
        }
    }

    // Empties the write-ahead log first, so the next commit needs new space.
    void fillTheDisk() {
        conn->select("PRAGMA wal_checkpoint(TRUNCATE)");
        const int fd = ::open((disk / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const std::string chunk(64 * 1024, 'x');
        // Sizes from 65536 bytes halved down to 1 are each written until they no longer fit, so
        // smaller pieces use up what a larger one left. A one-byte write cannot be partial: the
        // last one fails with ENOSPC, and errno is read before close() can change it.
        for (std::size_t size = chunk.size(); size > 0; size /= 2) {
            while (::write(fd, chunk.data(), size) == static_cast<ssize_t>(size)) {
            }
        }
        EXPECT_EQ(errno, ENOSPC);
        ::close(fd);
    }

    void freeTheDisk() { std::filesystem::remove(disk / "filler"); }

    void expectFullDiskChangesNothing(const char* name, const std::function<void()>& action) {
        SCOPED_TRACE(name);
        const Dump before = dumpTables(*conn);
        const StoreState memory = state();
        try {
            action();
            ADD_FAILURE() << "the action got through on a full disk";
        } catch (const StorageError& error) {
            // The engine's text is matched as a part of the message, so words around it do not
            // matter here.
            EXPECT_THAT(error.what(), HasSubstr("database or disk is full"));
        }
        EXPECT_EQ(dumpTables(*conn), before);
        expectSameState(state(), memory);
    }

    TempDir dir;
    std::filesystem::path disk;
    bool mounted = false;
};

TEST_F(FullDiskTest, TickingATaskAndStartingABlockFailWholeAndWorkOnceThereIsRoom) {
    addPlan({block("w1", "work", at("09:00"), 40), block("w2", "work", at("09:45"), 40)});
    const Task task = repos->tasks.create({.title = "Pay rent", .urgency = "today"});
    boot();

    fillTheDisk();
    expectFullDiskChangesNothing("setTaskDone", [&] { store->setTaskDone(task.id, true); });
    expectFullDiskChangesNothing("startBlock", [&] { store->startBlock("w1"); });
    EXPECT_TRUE(ports->calls.empty());

    freeTheDisk();
    store->setTaskDone(task.id, true);
    store->startBlock("w1");
    // Checking a second store shows that the tick and the start reached the file and not just the
    // first store's memory.
    const auto restarted = reopened();
    EXPECT_TRUE(restarted->state().tasks->front().done);
    ASSERT_NE(restarted->state().active, nullptr);
    EXPECT_EQ(restarted->state().active->block.id, "w1");
}

} // namespace
} // namespace qm::test
