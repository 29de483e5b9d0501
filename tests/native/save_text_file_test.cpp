/*
 * Drives the save command with a scripted chooser in place of a dialog, then looks at what is on
 * disk. save() hands a chooser from answerWith() to saveTextFile(), and because that chooser
 * answers at once, the result is there when the call returns. Three endings are told apart:
 * written (ok with true), cancelled (ok with false) and failed (not ok, with an error text).
 */
#include "native/save_text_file.h"
#include "storage/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace qm {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// Stands in for the person at the dialog: answers with a fixed choice.
ChooseSavePath answerWith(std::optional<std::string> path, std::string* askedName = nullptr) {
    // The path is captured by value and so outlives this call; askedName is a bare pointer and
    // must stay valid until the chooser has run.
    return [path, askedName](const std::string& name, PathAnswer answer) {
        if (askedName) {
            *askedName = name;
        }
        answer(path);
    };
}

CommandResult save(const ChooseSavePath& choose, const std::string& name, const std::string& text) {
    std::optional<CommandResult> result;
    // The callback stores into a local by reference, so the answer has to arrive before save()
    // returns.
    saveTextFile(choose, SaveTextFileArgs{name, text}, [&](CommandResult r) { result = r; });
    // A missing answer is recorded here as a test failure, and the fallback value below then
    // spares the caller an empty optional.
    EXPECT_TRUE(result) << "the command never answered";
    return result.value_or(CommandResult::failure("no answer"));
}

TEST(SaveTextFile, WritesUtf8TextUnderTheChosenPath) {
    TempDir dir;
    const std::string path = dir.file("quillmoth-export-2025-03-30.json");
    std::string asked;
    const std::string text = "{\"title\":\"Café ☕ – done\"}\n";
    const CommandResult result =
        save(answerWith(path, &asked), "quillmoth-export-2025-03-30.json", text);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.value, Json(true));
    EXPECT_EQ(asked, "quillmoth-export-2025-03-30.json");
    EXPECT_EQ(readBytes(path), text);
}

TEST(SaveTextFile, ReplacesTheWholeContentOfAnExistingFile) {
    TempDir dir;
    const std::string path = dir.file("history.csv");
    // The old content is far longer than the 12 new bytes, so writing without truncation would
    // leave a tail of x characters.
    writeBytes(path, std::string(10000, 'x'));
    EXPECT_TRUE(save(answerWith(path), "history.csv", "day,minutes\n").ok);
    EXPECT_EQ(readBytes(path), "day,minutes\n");
}

TEST(SaveTextFile, LargeTextIsWrittenCompletely) {
    TempDir dir;
    const std::string path = dir.file("big.json");
    std::string text;
    // Comes to about 3 MB: each line has 10 fixed bytes, three of them for the check mark, plus 1
    // to 6 digits. One write call need not take that much at once.
    for (int i = 0; i < 200000; ++i) {
        text += "line " + std::to_string(i) + " ✓\n";
    }
    EXPECT_TRUE(save(answerWith(path), "big.json", text).ok);
    EXPECT_EQ(readBytes(path), text);
}

TEST(SaveTextFile, CancellingAnswersFalseAndWritesNothing) {
    TempDir dir;
    const CommandResult result = save(answerWith(std::nullopt), "a.json", "text");
    // Cancelling counts as success, so a caller has to look at the value, not just at ok, to know
    // whether a file was written.
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.value, Json(false));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(SaveTextFile, FailuresCarryTheSystemsErrorText) {
    TempDir dir;
    writeBytes(dir.file("plain-file"), "not a folder");
    struct Case {
        std::string path;
        const char* error;
    };
    const Case cases[] = {
        {dir.file("plain-file") + "/export.json", "Not a directory"},
        {dir.file("missing-folder") + "/export.json", "No such file or directory"},
        {dir.path().string(), "Is a directory"},
    };
    for (const Case& c : cases) {
        const CommandResult result = save(answerWith(c.path), "export.json", "text");
        EXPECT_FALSE(result.ok) << c.path;
        EXPECT_EQ(result.error, c.error) << c.path;
    }
    // An empty path is still an answer, unlike nullopt, so it is a failure and not a cancellation.
    EXPECT_EQ(save(answerWith(std::string()), "export.json", "text").error,
              "the chosen location is not a file path");
}

TEST(SaveTextFile, ReadOnlyFolderFailsWithPermissionDeniedWhenNotRoot) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders; the desktop tests cover this "
                        "with a dropped-privilege run";
    }
    TempDir dir;
    // Mode 0500 lets the owner list and enter the folder but not create or delete entries. It is
    // lifted before the check, since the folder could not be emptied otherwise.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0500), 0);
    const CommandResult result = save(answerWith(dir.file("x.json")), "x.json", "text");
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(result.error, "Permission denied");
}

TEST(SaveTextFile, NewFilesFollowTheUserFileCreationMask) {
    TempDir dir;
    // The mask belongs to the whole process, so it is put back before the first assertion that
    // could leave the test.
    const mode_t previous = ::umask(022);
    const bool ok = save(answerWith(dir.file("m.txt")), "m.txt", "x").ok;
    ::umask(previous);
    ASSERT_TRUE(ok);
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("m.txt").c_str(), &info), 0);
    // A file requested with 0666 loses the 022 bits and ends as 0644; a fixed private mode such as
    // 0600 would fail here.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

} // namespace
} // namespace qm
