// Sound through the audio module into a private PulseAudio server whose only
// sink is a null sink, recorded from that sink's monitor.

#include "desktop/desktop_harness.h"
#include "native/audio_output.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace qm {
namespace {

using test::waitFor;

// Runs a sound server and a recorder as child processes for one test. Audio goes from the module
// into the null sink, out through its monitor, and over parecord's standard output into peak().
class SoundServer : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp leaves out the test body, but TearDown still runs and finds both
        // processes not started.
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("parecord")).isEmpty())
            GTEST_SKIP() << "pulseaudio and parecord are not installed";
        ASSERT_TRUE(home_.isValid());
        QFile script(home_.filePath(QStringLiteral("server.pa")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("load-module module-native-protocol-unix auth-anonymous=1\n"
                     "load-module module-null-sink sink_name=quillmoth_test\n"
                     "set-default-sink quillmoth_test\n");
        script.close();
        // Its socket goes to the session's private runtime folder, where the
        // program's client looks first; its cookie to a home of its own.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home_.path());
        server_.setProcessEnvironment(env);
        server_.setStandardErrorFile(QProcess::nullDevice()); // it warns about running as root
        server_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("-n"), QStringLiteral("-F"), script.fileName(),
                       QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--daemonize=no")});
        ASSERT_TRUE(server_.waitForStarted());
        // A started process does not accept clients yet. pactl info ends with 0 once the server
        // answers, and the recorder needs that to connect.
        ASSERT_TRUE(waitFor([] {
            return test::runTool(QStringLiteral("pactl"), {QStringLiteral("info")}) == 0;
        })) << "the sound server did not come up";
        // Raw mono floats at 8000 samples a second need no header parsing, so peak() can copy them
        // as they come. The low latency keeps the recording close behind the sound.
        recorder_.start(QStringLiteral("parecord"),
                        {QStringLiteral("--device=quillmoth_test.monitor"), QStringLiteral("--raw"),
                         QStringLiteral("--format=float32le"), QStringLiteral("--channels=1"),
                         QStringLiteral("--rate=8000"), QStringLiteral("--latency-msec=20")});
        ASSERT_TRUE(recorder_.waitForStarted());
    }

    void TearDown() override {
        // The recorder goes first because it is a client of the server. Each gets the chance to
        // end by itself and is killed only if it does not.
        for (QProcess* process : {&recorder_, &server_}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished())
                    process->kill();
            }
        }
    }

    // The loudest sample recorded so far.
    float peak() {
        // A read may end in the middle of a sample. With 10 bytes pending, two samples of 4 bytes
        // are taken and the last 2 bytes wait for the next call.
        pending_ += recorder_.readAllStandardOutput();
        const std::size_t samples = static_cast<std::size_t>(pending_.size()) / sizeof(float);
        const std::size_t offset = recorded_.size();
        recorded_.resize(offset + samples);
        // Copied rather than read through a float pointer, since the byte array promises no
        // alignment for floats.
        std::memcpy(recorded_.data() + offset, pending_.constData(), samples * sizeof(float));
        pending_.remove(0, static_cast<qsizetype>(samples * sizeof(float)));
        float loudest = 0;
        // Looks through everything since recorded_ was last cleared, so a short peak between two
        // polls is not missed.
        for (const float s : recorded_)
            loudest = std::max(loudest, std::abs(s));
        return loudest;
    }

    QTemporaryDir home_;
    QProcess server_;
    QProcess recorder_;
    QByteArray pending_;
    std::vector<float> recorded_;
};

TEST_F(SoundServer, ACuePlaysThroughTheModuleAndTheDeviceIsReleasedAfterIt) {
    AudioOutput audio;
    audio.playCue("chime", 1.0);
    // Asked only after the cue has been requested.
    ASSERT_TRUE(audio.available()) << "the server's null sink is a device";
    EXPECT_TRUE(waitFor([&] { return peak() > 0.05f; })) << "nothing audible was recorded";
    EXPECT_TRUE(waitFor([&] { return !audio.playing(); })) << "the device is held after the cue";

    // A released device plays again at the next sound.
    recorded_.clear();
    // With recorded_ emptied, the cue's stored samples no longer count; peak() would otherwise
    // keep returning the cue's loudest one.
    audio.setFocusNoise(NoiseKind::Pink, 1.0);
    EXPECT_TRUE(waitFor([&] { return audio.playing(); }));
    EXPECT_TRUE(waitFor([&] { return peak() > 0.01f; })) << "the noise was not recorded";
    // No noise kind means off. Noise has no end of its own, so the device is released only because
    // of this call.
    audio.setFocusNoise(std::nullopt, 1.0);
    EXPECT_TRUE(waitFor([&] { return !audio.playing(); })) << "stopped noise holds the device";
}

} // namespace
} // namespace qm
