/*
 * Starts the real program twice and checks how the second process behaves while the first is
 * running. The fixture gives both the same private data and runtime folders through env_, and each
 * test changes at most one of them. With both shared, the second launch hands over and ends with
 * 0; with another data folder it also ends with 0 but names the running one; without a usable
 * socket it refuses with an error. The first process must survive each case.
 */
#include "desktop/desktop_harness.h"
#include "storage/temp_dir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace qm {
namespace {

using test::runTool;
using test::waitFor;

#ifdef QM_PROGRAM

// Visible top-level windows of a process whose title is exactly "Quillmoth".
QStringList visibleMainWindows(qint64 pid) {
    // --all makes xdotool require both the process id and the title. With no match the output is
    // empty, and SkipEmptyParts turns that into an empty list, which callers poll for.
    QString output;
    runTool(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
             QStringLiteral("^Quillmoth$")},
            &output);
    return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class ProgramTest : public ::testing::Test {
protected:
    // Private folders keep the test apart from a copy the user may be running, and from that
    // user's data.
    void SetUp() override {
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("QUILLMOTH_DATA_DIR"),
                    QString::fromStdString(data_.file("data")));
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                    QString::fromStdString(runtime_.path().string()));
    }
    // The first process is meant to be still running when a test ends, so it is killed here,
    // before the temporary folders are removed with the fixture.
    void TearDown() override {
        for (QProcess* p : {&first_, &second_}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    // Passes the child's error output straight through, so it cannot be read back afterwards.
    // Tests that check what the second process says start it by hand instead.
    void launch(QProcess& process) {
        process.setProcessEnvironment(env_);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(QM_PROGRAM), {});
        ASSERT_TRUE(process.waitForStarted(5000));
    }

    test::TempDir data_;
    test::TempDir runtime_;
    QProcessEnvironment env_;
    QProcess first_;
    QProcess second_;
};

TEST_F(ProgramTest, SecondLaunchHandsOverToTheFirstAndEndsWithZero) {
    launch(first_);
    QStringList windows;
    ASSERT_TRUE(waitFor(
        [&] { return !(windows = visibleMainWindows(first_.processId())).isEmpty(); }, 30000))
        << "the main window never appeared";

    // Hiding by close and showing again is covered by the host tests; here the
    // point is the hand-over between two real processes.
    launch(second_);
    // Ending by itself is the sign of a hand-over; a second full instance would keep running until
    // the timeout.
    ASSERT_TRUE(waitFor([&] { return second_.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second_.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return !visibleMainWindows(first_.processId()).isEmpty(); }, 30000))
        << "the first instance no longer shows its main window";
    EXPECT_EQ(first_.state(), QProcess::Running);
}

TEST_F(ProgramTest, ALaunchForAnotherDataFolderSaysWhichFolderIsRunning) {
    launch(first_);
    ASSERT_TRUE(waitFor([&] { return !visibleMainWindows(first_.processId()).isEmpty(); }, 30000));

    test::TempDir otherData;
    // Only the second process sees this change, since the first has already started. The runtime
    // folder stays shared, which is how the two can still find each other.
    env_.insert(QStringLiteral("QUILLMOTH_DATA_DIR"),
                QString::fromStdString(otherData.file("data")));
    second_.setProcessEnvironment(env_);
    second_.start(QStringLiteral(QM_PROGRAM), {});
    ASSERT_TRUE(second_.waitForFinished(30000));
    EXPECT_EQ(second_.exitCode(), 0);
    const QString said = QString::fromUtf8(second_.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("already running with the data folder ") +
                              QString::fromStdString(data_.file("data"))))
        << said.toStdString();
    EXPECT_EQ(first_.state(), QProcess::Running);
}

TEST_F(ProgramTest, WithoutTheHandOverSocketASecondLaunchOnTheSameFolderRefuses) {
    // A runtime folder below a plain file cannot hold the socket.
    test::writeBytes(runtime_.file("plain"), "not a folder");
    // Set before the first launch, so neither process has a socket. The first must come up all the
    // same, and only the data folder being in use can stop the second.
    env_.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                QString::fromStdString(runtime_.file("plain/rt")));
    launch(first_);
    ASSERT_TRUE(waitFor([&] { return !visibleMainWindows(first_.processId()).isEmpty(); }, 30000));

    second_.setProcessEnvironment(env_);
    second_.start(QStringLiteral(QM_PROGRAM), {});
    ASSERT_TRUE(second_.waitForFinished(30000));
    // Unlike a hand-over, nothing was passed on here, so the launch has to report failure.
    EXPECT_NE(second_.exitCode(), 0);
    const QString said = QString::fromUtf8(second_.readAllStandardError());
    EXPECT_TRUE(said.contains(QString::fromStdString(data_.file("data")) +
                              QStringLiteral(" is in use by another Quillmoth")))
        << said.toStdString();
    EXPECT_EQ(first_.state(), QProcess::Running);
}

#else

TEST(ProgramTest, SecondLaunchHandsOverToTheFirstAndEndsWithZero) {
    GTEST_SKIP() << "built without the quillmoth program";
}

#endif

} // namespace
} // namespace qm
