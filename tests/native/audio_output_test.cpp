/*
 * Checks that the sound module, and Qt Multimedia with it, is loaded at the first sound and not
 * before, and that sound fails quietly where no module can be loaded. The tests read this
 * process's own memory map to see which libraries are in it, and catch the program's warnings to
 * see what was reported. One fixed run of calls stands for everything a caller does. Since a
 * loaded library stays mapped, the order of the tests matters.
 */
#include "native/audio_output.h"
#include "native/qt_app.h"

#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qm {
namespace {

// The path of the first library mapped into this process whose path holds
// part, or empty.
std::string mappedLibrary(const std::string& part) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        // Searching from the first slash keeps the address columns in front of the path from
        // matching.
        const auto slash = line.find('/');
        if (slash != std::string::npos && line.find(part, slash) != std::string::npos)
            return line.substr(slash);
    }
    return {};
}

// Collects the program's own warnings logged while it lives (Qt Multimedia
// has its own, about a missing sound server).
class WarningLog {
public:
    // Qt takes a plain function as handler, with no object to go with it, so the lines live in a
    // static list. Two logs alive at once would share it, and each new one empties it.
    WarningLog() : previous_(qInstallMessageHandler(&WarningLog::keep)) { lines().clear(); }
    ~WarningLog() { qInstallMessageHandler(previous_); }
    const std::vector<std::string>& warnings() const { return lines(); }

private:
    static std::vector<std::string>& lines() {
        static std::vector<std::string> kept;
        return kept;
    }
    static void keep(QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Other messages are dropped while the log lives, neither kept nor printed.
        if (type == QtWarningMsg && text.startsWith(QStringLiteral("[quillmoth]")))
            lines().push_back(text.toStdString());
    }
    QtMessageHandler previous_;
};

// Every operation a caller makes, in an order that reaches each path: silence
// first, cues, noise switched on, changed, and stopped twice.
void playEverything(AudioOutput& audio) {
    audio.setFocusNoise(std::nullopt, 0.5);
    audio.playCue("chime", 1.0);
    audio.setFocusNoise(NoiseKind::Pink, 0.5);
    audio.setFocusNoise(NoiseKind::White, 0.5);
    audio.playCue("chime", 0.0);
    audio.setFocusNoise(std::nullopt, 0.5);
    audio.setFocusNoise(std::nullopt, 0.5);
    // Gives work queued by the calls above a chance to run before the caller checks anything.
    QCoreApplication::processEvents();
}

// Runs before any other test here loads the module: once mapped, it stays.
TEST(AudioOutputTest, QtMultimediaIsMappedOnlyAtTheFirstSound) {
    test::qtApp();
    if (!mappedLibrary("quillmoth_audio").empty())
        GTEST_SKIP() << "an earlier test in this process loaded the module";
    ASSERT_EQ(mappedLibrary("libQt6Multimedia"), "") << "the program itself links Qt Multimedia";

    const WarningLog log;
    AudioOutput audio;
    audio.setFocusNoise(std::nullopt, 0.5);
    EXPECT_FALSE(audio.available()) << "silence alone must not open the sound server";
    EXPECT_EQ(mappedLibrary("quillmoth_audio"), "");
    EXPECT_EQ(mappedLibrary("libQt6Multimedia"), "");

    audio.playCue("chime", 1.0);
    EXPECT_NE(mappedLibrary("quillmoth_audio"), "");
    EXPECT_NE(mappedLibrary("libQt6Multimedia"), "");
    EXPECT_EQ(log.warnings(), std::vector<std::string>{}) << "the module was found";

    // With or without a sound server here, nothing fails.
    playEverything(audio);
    // Whether a sound server exists depends on the machine, so playing is checked only where the
    // answer is certain.
    if (!audio.available()) {
        EXPECT_FALSE(audio.playing());
    }
}

TEST(AudioOutputTest, ThePlacesAreTriedInTurnUntilOneHasTheModule) {
    test::qtApp();
    const std::vector<QString> places = audioModulePaths();
    ASSERT_FALSE(places.empty());
    ASSERT_TRUE(QFile::exists(places.front())) << "the build puts the module where it says";
    const WarningLog log;
    // The first place does not exist, so the module has to come from the second, and a place
    // passed over on the way gives no warning.
    AudioOutput audio({QStringLiteral("/nonexistent/quillmoth_audio.so"), places.front()});
    audio.playCue("chime", 1.0);
    EXPECT_NE(mappedLibrary("quillmoth_audio"), "");
    EXPECT_EQ(log.warnings(), std::vector<std::string>{});
    playEverything(audio);
}

TEST(AudioOutputTest, WithoutAModuleEverySoundIsQuietAfterOneWarning) {
    test::qtApp();
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notALibrary = dir.filePath(QStringLiteral("quillmoth_audio.so"));
    {
        QFile file(notALibrary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a shared library");
    }
    // Qt's core library is surely loaded and is a real library, so opening it works and only the
    // search for the entry point fails.
    const QString qtCore = QString::fromStdString(mappedLibrary("libQt6Core"));
    ASSERT_FALSE(qtCore.isEmpty());

    const struct {
        const char* what;
        std::vector<QString> places;
    } cases[] = {
        {"no place to look", {}},
        {"a missing file", {dir.filePath(QStringLiteral("missing.so"))}},
        {"a file that is no library", {notALibrary}},
        {"a library without the entry point", {qtCore}},
        {"none of several", {dir.filePath(QStringLiteral("missing.so")), notALibrary, qtCore}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WarningLog log;
        // A new object for each case, since the single warning is counted per object: two full
        // rounds of calls on it must still log one line.
        AudioOutput audio(c.places);
        playEverything(audio);
        playEverything(audio);
        EXPECT_FALSE(audio.available());
        EXPECT_FALSE(audio.playing());
        ASSERT_EQ(log.warnings().size(), 1u);
        EXPECT_NE(log.warnings().front().find("audio module"), std::string::npos)
            << log.warnings().front();
    }
}

} // namespace
} // namespace qm
