/*
 * Exercises a folder lock that is taken by constructing an object and given up when that object,
 * or the process holding it, ends. Each test works in its own temporary directory and compares the
 * reported outcome: held, busy or unavailable. Contention is tried both between two objects of one
 * process and between a parent and a forked child, because a killed child runs no destructor.
 */
#include "native/data_folder_lock.h"
#include "storage/temp_dir.h"

#include <csignal>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qm {
namespace {

using Outcome = DataFolderLock::Outcome;
using ::testing::HasSubstr;

TEST(DataFolderLock, OneHolderPerFolderAndOtherFoldersAreFree) {
    test::TempDir dir;
    const std::string folder = dir.file("data");
    DataFolderLock first(folder);
    ASSERT_EQ(first.outcome(), Outcome::Held) << first.errorText();
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(first.lockPath(), folder + "/quillmoth.db.lock");

    // A second lock on the same folder is refused and names the holder, also through
    // another spelling of the same folder.
    for (const std::string& same : {folder, dir.file("data/../data/.")}) {
        // The first lock lives in this same process, so two objects of one process must exclude
        // each other too, and the process id expected in the text is our own.
        DataFolderLock second(same);
        EXPECT_EQ(second.outcome(), Outcome::Busy) << same;
        EXPECT_THAT(second.errorText(), HasSubstr("is in use by another Quillmoth (process " +
                                                  std::to_string(::getpid()) + ")"));
    }
    DataFolderLock other(dir.file("other"));
    EXPECT_EQ(other.outcome(), Outcome::Held);
}

TEST(DataFolderLock, TheLockEndsWithItsHolder) {
    test::TempDir dir;
    const std::string folder = dir.file("data");
    {
        DataFolderLock scoped(folder);
        ASSERT_EQ(scoped.outcome(), Outcome::Held);
    }
    // Released by the destructor ...
    EXPECT_EQ(DataFolderLock(folder).outcome(), Outcome::Held);

    // ... and by the death of a process that never let go.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        // Stays in scope through pause(), so SIGKILL ends the child without running the destructor
        // and the release is left to the system.
        const DataFolderLock held(folder);
        const char state = held.outcome() == Outcome::Held ? 'y' : 'n';
        [[maybe_unused]] const auto written = ::write(ready[1], &state, 1);
        ::pause(); // until killed
        ::_exit(0);
    }
    ::close(ready[1]);
    char state = 0;
    // The child writes only after its lock attempt, so this blocking read waits exactly until the
    // outcome is settled.
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(state, 'y');
    EXPECT_EQ(DataFolderLock(folder).outcome(), Outcome::Busy);

    ::kill(child, SIGKILL);
    // kill() may return before the child is gone; reaping it first makes sure its descriptors are
    // closed when the lock is tried again.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(DataFolderLock(folder).outcome(), Outcome::Held);
}

TEST(DataFolderLock, AFolderWhereNoLockFileCanBeMadeIsUnavailableNotBusy) {
    test::TempDir dir;
    // A regular file already has the folder's name, so neither the folder nor a lock file inside
    // it can be created.
    test::writeBytes(dir.file("blocker"), "a file, not a folder");
    DataFolderLock lock(dir.file("blocker"));
    EXPECT_EQ(lock.outcome(), Outcome::Unavailable);
    EXPECT_THAT(lock.errorText(), HasSubstr(dir.file("blocker") + "/quillmoth.db.lock"));
}

} // namespace
} // namespace qm
