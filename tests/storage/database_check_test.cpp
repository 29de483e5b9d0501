/*
 * Builds database files of different origins in a temporary folder and checks how
 * checkDatabaseFile and openRepositories treat them: refused with an exact message and unchanged
 * bytes, created from scratch, or migrated. Two helpers prepare the files, one through the raw
 * engine and one through the program's own migrations. Others turn a StorageError into a string
 * that can be compared, or read the applied versions back. The permission test drops root rights
 * in a child process, because root ignores file modes.
 */
#include "storage/database_check.h"
#include "storage/database_file.h"
#include "storage/migrations.h"
#include "storage/sqlite_connection.h"
#include "temp_dir.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qm {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// A constant clock and a constant id keep the tests independent of the time and of chance.
const RepositoryOptions fixedOptions{[] { return Instant{1'750'000'000'000}; },
                                     [] { return std::string("fixed-id"); }};

// Another program's file, written with the engine directly so nothing of ours touches it.
void writeWithEngine(const std::string& path, const std::vector<std::string>& statements,
                     bool wal = false) {
    sqlite3* db = nullptr;
    // ASSERT macros need a function returning void, and on failure they leave this helper, not the
    // calling test.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    if (wal) {
        // SQLite stores WAL mode in the file itself, so whoever opens the file later meets it
        // again.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    for (const auto& sql : statements) {
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    // Closing the last connection folds the WAL into the main file and removes it. The refusal
    // test depends on this when it asserts that no -wal file exists beforehand.
    sqlite3_close(db);
}

// A file of ours at the given schema versions, closed so no journal is left.
void writeOurs(const std::string& path, const std::vector<Migration>& migrations) {
    auto conn = SqliteConnection::open(path);
    applyMigrations(*conn, migrations, [] { return Instant{1}; });
}

// Returns the message so that tests can compare it exactly. If nothing is thrown, the marker text
// makes the comparison fail readably; an exception of another type passes through and fails the
// test.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const StorageError& e) {
        return e.what();
    }
    return "<no StorageError>";
}

// Opens a connection of its own, so it sees what has reached the file even while a test still
// holds its repositories. Throws if the file has no schema_migrations table.
std::vector<int> recordedVersions(const std::string& path) {
    auto conn = SqliteConnection::open(path);
    std::vector<int> versions;
    for (const auto& row : conn->select("SELECT version FROM schema_migrations ORDER BY version")) {
        versions.push_back(static_cast<int>(std::get<std::int64_t>(row.at("version"))));
    }
    return versions;
}

TEST(DatabaseCheck, FilesThatAreNotOursOrNewerAreRefusedAndLeftExactlyAsTheyWere) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* message; // after the path
    };
    const std::vector<Case> cases = {
        {"another program's tables",
         [](const std::string& p) {
             // foo is created before bar, yet the expected message names bar first: the listing
             // does not follow the order of creation.
             writeWithEngine(
                 p, {"CREATE TABLE foo (x)", "CREATE TABLE bar (y)", "INSERT INTO foo VALUES (1)"});
         },
         " is not a Quillmoth database (it holds tables such as bar, foo)"},
        {"another program's tables in WAL mode",
         [](const std::string& p) { writeWithEngine(p, {"CREATE TABLE notes (t)"}, true); },
         " is not a Quillmoth database (it holds tables such as notes)"},
        {"a clashing projects table",
         [](const std::string& p) {
             // The name projects is also one of ours, but without recorded migrations a matching
             // name does not make the file ours.
             writeWithEngine(p, {"CREATE TABLE projects (id, title)",
                                 "INSERT INTO projects VALUES (1, 'kitchen')"});
         },
         " is not a Quillmoth database (it holds tables such as projects)"},
        {"a view of its own",
         [](const std::string& p) { writeWithEngine(p, {"CREATE VIEW v AS SELECT 1"}); },
         " is not a Quillmoth database (it holds tables such as v)"},
        {"ours plus a foreign table",
         [](const std::string& p) {
             // The schema is complete here, so the message must single out the one table that does
             // not belong.
             writeOurs(p, defaultMigrations());
             writeWithEngine(p, {"CREATE TABLE extra (x)"});
         },
         " is not a Quillmoth database (it holds tables such as extra)"},
        {"a newer schema",
         [](const std::string& p) {
             writeOurs(p, defaultMigrations());
             // The file has both a version above 2 and an unknown table, goals. The newer-version
             // message must win, since a later schema may well bring tables this one does not
             // know.
             writeWithEngine(p, {"INSERT INTO schema_migrations VALUES (3, 'later', 1)",
                                 "CREATE TABLE goals (id)"});
         },
         " was written by a newer Quillmoth (schema 3); this version knows up to 2"},
        {"a version that was never ours",
         [](const std::string& p) {
             writeOurs(p, defaultMigrations());
             // Versions 1, 2 and 0 are now recorded, and the message lists just the 0.
             writeWithEngine(p, {"INSERT INTO schema_migrations VALUES (0, 'odd', 1)"});
         },
         " is not a Quillmoth database (it records schema versions 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The refusal must not depend on whether the caller asked for migrations. Each pass gets a
        // new folder, so the first cannot influence the second.
        for (const bool migrate : {true, false}) {
            test::TempDir dir;
            const auto path = dir.file("quillmoth.db");
            c.make(path);
            // Makes sure that a -wal file found after the open can only come from the open itself.
            ASSERT_FALSE(fs::exists(path + "-wal"));
            const std::string before = test::readBytes(path);

            EXPECT_EQ(errorOf([&] { openRepositories(path, migrate, fixedOptions); }),
                      path + c.message);
            EXPECT_EQ(test::readBytes(path), before) << "the file was changed";
            // SQLite usually creates -wal and -shm as soon as a connection reads a WAL-mode file,
            // so these checks matter most for the WAL case.
            EXPECT_FALSE(fs::exists(path + "-wal"));
            EXPECT_FALSE(fs::exists(path + "-shm"));
            EXPECT_FALSE(fs::exists(path + "-journal"));
        }
    }
}

TEST(DatabaseCheck, NewEmptyAndTablelessFilesAreCreated) {
    // The last case is a real database file, because setting user_version writes a header.
    // Freshness therefore follows from the lack of tables, not from a size of zero.
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> cases = {
        {"missing", [](const std::string&) {}},
        {"empty", [](const std::string& p) { test::writeBytes(p, ""); }},
        {"a database without tables",
         [](const std::string& p) { writeWithEngine(p, {"PRAGMA user_version = 7"}); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        const auto path = dir.file("quillmoth.db");
        make(path);
        EXPECT_TRUE(checkDatabaseFile(path).fresh);
        openRepositories(path, true, fixedOptions);
        EXPECT_EQ(recordedVersions(path), (std::vector<int>{1, 2}));
    }
}

TEST(DatabaseCheck, AFileOfOursAtVersionOneIsMigrated) {
    test::TempDir dir;
    // Characters with a meaning in a URI must not change which file is read.
    fs::create_directories(dir.path() / "my data ?#%41 ☕");
    // Left unescaped in a URI, the question mark would start the query, the hash the fragment, and
    // %41 would decode to A, so another path would be opened.
    const auto path = (dir.path() / "my data ?#%41 ☕" / "quillmoth.db").string();
    // Applying the first migration alone leaves the file at version 1.
    writeOurs(path, {defaultMigrations().front()});
    writeWithEngine(path, {"INSERT INTO projects (id, created_at, updated_at, name, colour) "
                           "VALUES ('p', 1, 1, 'Thesis', '#FF6B61')",
                           "INSERT INTO tasks (id, created_at, updated_at, project_id, title) "
                           "VALUES ('t', 1, 1, 'p', 'Outline')"});

    const DatabaseCheck check = checkDatabaseFile(path);
    EXPECT_FALSE(check.fresh);
    EXPECT_EQ(check.versions, (std::vector<int>{1}));

    auto repos = openRepositories(path, true, fixedOptions);
    EXPECT_EQ(recordedVersions(path), (std::vector<int>{1, 2}));
    const auto tasks = repos->tasks.listByProject("p");
    ASSERT_EQ(tasks.size(), 1u);
    // The task was inserted before the urgency column existed; migration 2 fills in this default.
    EXPECT_EQ(tasks[0].urgency, "soon");
}

// Runs `action` as the unprivileged user nobody when this test runs as root, so
// file permissions apply; returns the StorageError text it met.
std::string errorAsUnprivileged(const std::function<void()>& action) {
    // Without root rights the file modes already apply, so the action can run in this process.
    if (::geteuid() != 0) {
        return errorOf(action);
    }
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return "<no pipe>";
    }
    // The child works on a copy of memory, so its message has to come back through the pipe. It
    // leaves with _exit, which skips destructors and exit handlers that belong to the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string message = "<cannot become nobody>";
        // The group has to change first: after setuid the process no longer has the right to call
        // setgid.
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            message = errorOf(action);
        }
        [[maybe_unused]] const auto written = ::write(pipeEnds[1], message.data(), message.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string message;
    char buffer[512];
    ssize_t n = 0;
    // read returns 0 once no write end is open. The parent must have closed its own copy before
    // this loop, or it would wait for ever.
    while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        message.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return message;
}

TEST(DatabaseCheck, PermissionProblemsNameThePathAndTheCause) {
    struct Case {
        const char* name;
        mode_t folderMode;
        std::optional<mode_t> fileMode; // none: no file yet
        std::string expected;           // with {dir} and {db} for the paths
    };
    const std::vector<Case> cases = {
        {"read-only file", 0777, 0444,
         "The database file {db} is read-only for this user; Quillmoth needs to write to it"},
        {"unreadable file", 0777, 0200, "The database file {db} cannot be read by this user"},
        {"read-only folder, no file yet", 0555, std::nullopt,
         "The data folder {dir} is read-only for this user; Quillmoth needs to create {db}"},
        {"read-only folder, writable file", 0555, 0666,
         "The data folder {dir} is read-only for this user; Quillmoth needs to write beside {db}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir top;
        // The unprivileged user has to pass through this folder, so that the modes under test
        // decide the outcome.
        fs::permissions(top.path(), fs::perms(0755));
        const std::string dir = top.file("data");
        const std::string db = dir + "/quillmoth.db";
        fs::create_directory(dir);
        // The file is written before the modes are tightened, since a folder with mode 0555 would
        // refuse a new file to an ordinary user.
        if (c.fileMode) {
            writeOurs(db, defaultMigrations());
            ::chmod(db.c_str(), *c.fileMode);
        }
        ::chmod(dir.c_str(), c.folderMode);
        const std::string before = c.fileMode ? test::readBytes(db) : std::string();

        const std::string message =
            errorAsUnprivileged([&] { openRepositories(db, true, fixedOptions); });
        if (message == "<cannot become nobody>") {
            // GTEST_SKIP returns from the whole test, so the remaining cases are not tried either.
            GTEST_SKIP() << "cannot switch to an unprivileged user here";
        }
        std::string expected = c.expected;
        for (const auto& [key, value] : {std::pair{"{dir}", dir}, std::pair{"{db}", db}}) {
            // Searches from the start after each replacement until no placeholder is left. This
            // ends as long as the inserted path does not itself contain the placeholder.
            for (auto at = expected.find(key); at != std::string::npos; at = expected.find(key)) {
                expected.replace(at, std::string(key).size(), value);
            }
        }
        EXPECT_EQ(message, expected);
        ::chmod(dir.c_str(), 0755);
        if (c.fileMode) {
            EXPECT_EQ(test::readBytes(db), before);
        } else {
            // A refused creation must not leave an empty file behind.
            EXPECT_FALSE(fs::exists(db));
        }
    }
}

TEST(DatabaseCheck, AFolderInPlaceOfTheFileIsNamed) {
    test::TempDir dir;
    // Something does exist at the path, so it must not be treated as a missing file to be created.
    fs::create_directory(dir.file("quillmoth.db"));
    EXPECT_EQ(errorOf([&] { openRepositories(dir.file("quillmoth.db"), true, fixedOptions); }),
              dir.file("quillmoth.db") + " is a folder, not a database file");
}

} // namespace
} // namespace qm
