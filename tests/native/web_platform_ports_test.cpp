/*
 * Runs the saving, key-value, key-press and timer helpers against files in a temporary folder,
 * constructed QKeyEvent objects and a running Qt event loop. The save and store tests write
 * through the helper, then look at the disk or open a second store, so a helper that merely
 * reports success fails. Errors are forced by putting a plain file where a folder is needed.
 */
#include "native/web_platform_ports.h"
#include "qt_app.h"
#include "storage/temp_dir.h"

#include <QFile>
#include <fstream>
#include <gtest/gtest.h>

namespace qm {
namespace {

// A file that cannot be opened reads as "<missing>", which keeps it apart from one that exists but
// is empty.
std::string contentOf(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
}

TEST(WebDownloads, ASecondSaveOfTheSameNameGetsANumberedName) {
    test::TempDir dir;
    const auto folder = dir.path() / "Downloads"; // made on the first save
    const QString folderName = QString::fromStdString(folder.string());

    // Order matters: the first save finds the name free, the second finds it taken and gets (1),
    // the third gets (2). The number goes before the extension.
    EXPECT_TRUE(writeNewFile(folderName, "history.csv", "first\n").saved);
    EXPECT_TRUE(writeNewFile(folderName, "history.csv", "second\n").saved);
    EXPECT_TRUE(writeNewFile(folderName, "history.csv", "third\n").saved);
    EXPECT_EQ(contentOf(folder / "history.csv"), "first\n");
    EXPECT_EQ(contentOf(folder / "history (1).csv"), "second\n");
    EXPECT_EQ(contentOf(folder / "history (2).csv"), "third\n");
}

TEST(WebDownloads, ANameThatPointsElsewhereIsSavedInsideTheFolder) {
    test::TempDir dir;
    const auto folder = dir.path() / "Downloads";
    const QString folderName = QString::fromStdString(folder.string());
    // Joined as it stands, this name would land beside the folder. The ".." below leaves no file
    // name to keep, so that save falls back to quillmoth-export.
    EXPECT_TRUE(writeNewFile(folderName, "../escaped.json", "{}").saved);
    EXPECT_TRUE(writeNewFile(folderName, "..", "{}").saved);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "escaped.json"));
    EXPECT_EQ(contentOf(folder / "escaped.json"), "{}");
    EXPECT_EQ(contentOf(folder / "quillmoth-export"), "{}");
}

TEST(WebDownloads, AFolderThatCannotBeMadeIsAnError) {
    test::TempDir dir;
    const auto blocker = dir.file("not-a-folder");
    // The temporary stream closes at the end of this statement, so the file exists before the save
    // tries to make a folder beneath it.
    std::ofstream(blocker) << "a file where the folder would go";
    const SaveOutcome outcome =
        writeNewFile(QString::fromStdString(blocker + "/Downloads"), "history.csv", "x");
    EXPECT_FALSE(outcome.saved);
    EXPECT_FALSE(outcome.error.empty());
}

TEST(WebKeyValue, KeepsATextUnderAKeyInItsFile) {
    test::TempDir dir;
    const QString file = QString::fromStdString((dir.path() / "quillmoth-web.ini").string());
    ImageKeyValue store = settingsFileKeyValue(file);
    EXPECT_EQ(store.read(memoryImageKey), std::nullopt);
    // Neither the length nor the trailing "==" may cut the text, although an ini file uses the
    // equals sign between key and value.
    const std::string image(100'000, 'Q');
    EXPECT_TRUE(store.write(memoryImageKey, image + "=="));
    EXPECT_EQ(settingsFileKeyValue(file).read(memoryImageKey), image + "==");

    std::ofstream(dir.file("plain")) << "a file where the folder would go";
    const QString unwritable =
        QString::fromStdString(dir.file("plain") + "/inside/quillmoth-web.ini");
    EXPECT_FALSE(settingsFileKeyValue(unwritable).write(memoryImageKey, "QQ=="));
}

TEST(WebKeyPresses, AWindowKeyPressMatchesTheShortcutText) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        std::string shortcut;
        bool matches;
    };
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // Control turns P into the character 0x10 (0x50 & 0x1f), so the event's text cannot simply be
    // compared with the shortcut's "P". Modifiers must match exactly: an extra Alt fails just as a
    // missing Shift does.
    const Case cases[] = {
        {Qt::Key_Space, ctrlShift, " ", "CommandOrControl+Shift+Space", true},
        {Qt::Key_Space, Qt::ControlModifier, " ", "CommandOrControl+Shift+Space", false},
        {Qt::Key_Space, ctrlShift | Qt::AltModifier, " ", "CommandOrControl+Shift+Space", false},
        {Qt::Key_P, ctrlShift, "\x10", "CommandOrControl+Shift+P", true},
        {Qt::Key_P, Qt::ControlModifier, "\x10", "Control+P", true},
        {Qt::Key_O, Qt::ControlModifier, "\x0f", "Control+P", false},
        {Qt::Key_7, Qt::AltModifier, "7", "Alt+7", true},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(matchesAccelerator(acceleratorPressOf(event), c.shortcut, "linux"), c.matches)
            << c.shortcut << " key " << c.key;
    }
}

TEST(EventLoopTimersTest, ATimerFiresOnceUnlessCancelled) {
    test::qtApp();
    EventLoopTimers timers;
    const StartTimer start = timers.starter();
    int fired = 0;
    int cancelledFired = 0;
    // A delay of 0 still waits for the event loop, so cancel() below comes in time. Starting this
    // timer first means it would be due by the time the other one fires.
    const auto cancel = start(0, [&] { ++cancelledFired; });
    start(0, [&] { ++fired; });
    cancel();
    ASSERT_TRUE(test::spinUntil([&] { return fired > 0; }));
    const auto lateCancel = start(0, [&] { ++fired; });
    ASSERT_TRUE(test::spinUntil([&] { return fired > 1; }));
    lateCancel(); // after it fired: nothing
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(cancelledFired, 0);
}

} // namespace
} // namespace qm
