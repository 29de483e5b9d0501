/*
 * Opens repositories on real files in a temporary folder and checks what is on disk or readable
 * afterwards. Covered are a first start, a second opening beside the first, an opening without
 * migrations, and two failures.
 */
#include "storage/database_file.h"
#include "temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm {
namespace {

using ::testing::HasSubstr;

const RepositoryOptions fixedOptions{[] { return Instant{1'750'000'000'000}; },
                                     [] { return std::string("fixed-id"); }};

TEST(DatabaseFile, FirstStartCreatesTheFolderAndAMigratedDatabase) {
    test::TempDir dir;
    const auto path = (dir.path() / "data" / "quillmoth" / "quillmoth.db").string();
    {
        auto repos = openRepositories(path, true, fixedOptions);
        EXPECT_TRUE(repos->projects.list().empty());
        // The repositories close at the end of this block, so the later openings read the item
        // from the file.
        repos->parking.create("captured");
    }
    ASSERT_TRUE(std::filesystem::exists(path));
    // A second window opens the same file without migrating and sees the data.
    auto capture = openRepositories(path, false, fixedOptions);
    EXPECT_EQ(capture->parking.countOpen(), 1);
    auto main = openRepositories(path, true, fixedOptions);
    EXPECT_EQ(main->parking.countOpen(), 1);
}

TEST(DatabaseFile, WithoutMigrationsAFreshFileHasNoTables) {
    test::TempDir dir;
    // Opening succeeds even without tables; the error comes with the first query.
    auto repos = openRepositories(dir.file("quillmoth.db"), false, fixedOptions);
    EXPECT_THAT([&] { repos->parking.countOpen(); },
                ::testing::ThrowsMessage<StorageError>(HasSubstr("no such table")));
}

TEST(DatabaseFile, AnUnreadableFileFailsAndIsLeftUntouched) {
    test::TempDir dir;
    const auto path = dir.file("quillmoth.db");
    // These bytes lack the header that SQLite expects at the start of a file.
    const std::string garbage(3000, '\x7f');
    test::writeBytes(path, garbage);
    EXPECT_THAT([&] { openRepositories(path, true, fixedOptions); },
                ::testing::ThrowsMessage<StorageError>(HasSubstr("file is not a database")));
    EXPECT_EQ(test::readBytes(path), garbage);
}

TEST(DatabaseFile, AFolderThatCannotBeMadeFails) {
    test::TempDir dir;
    // A plain file stands where a parent folder is needed, so the folder cannot be created.
    test::writeBytes(dir.file("blocker"), "a file, not a folder");
    EXPECT_THROW(openRepositories(dir.file("blocker") + "/quillmoth.db", true, fixedOptions),
                 StorageError);
}

} // namespace
} // namespace qm
