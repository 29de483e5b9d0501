/*
 * Lets several instances claim one local socket path and checks which becomes primary, what a
 * later launch is told and how the running one reacts. The first instance lives on the test's
 * thread and answers from Qt's event loop, while claimElsewhere() claims from a second thread.
 * Waiting therefore goes through spinUntil(): if this thread simply blocked, the first instance
 * could not reply. A raw socket plays the dead process, and a plain QLocalSocket plays clients
 * that send something else.
 */
#include "native/qt_app.h"
#include "native/single_instance.h"
#include "storage/temp_dir.h"

#include <QDir>
#include <QLocalSocket>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace qm {
namespace {

using test::spinUntil;

// Every test gets its own temporary directory and so its own socket path, which keeps instances of
// different tests from meeting.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { test::qtApp(); }

    QString socketPath() const { return QString::fromStdString(dir_.file("quillmoth.sock")); }

    // A second launch runs its blocking claim on another thread while this
    // thread keeps the first instance's event loop turning.
    SingleInstance::Role claimElsewhere(QString* runningFolder = nullptr) {
        // Atomic because the second thread sets it while this one polls it. The role and the
        // folder are plain variables, so they may be read only after join().
        std::atomic<bool> finished = false;
        SingleInstance::Role role = SingleInstance::Role::Failed;
        std::thread second([&] {
            // Made, used and destroyed on the second thread, since Qt objects belong to the thread
            // that creates them.
            SingleInstance other(socketPath(), QStringLiteral("/elsewhere"));
            role = other.claim();
            if (runningFolder) {
                *runningFolder = other.runningDataFolder();
            }
            finished = true;
        });
        spinUntil([&] { return finished.load(); });
        second.join();
        return role;
    }

    test::TempDir dir_;
};

TEST_F(SingleInstanceTest, SecondLaunchAsksTheFirstToShowItsMainWindow) {
    SingleInstance first(socketPath());
    int shows = 0;
    QObject::connect(&first, &SingleInstance::showRequested, [&] { ++shows; });
    ASSERT_EQ(first.claim(), SingleInstance::Role::Primary) << first.errorText().toStdString();

    EXPECT_EQ(claimElsewhere(), SingleInstance::Role::Secondary);
    // The signal comes out of this thread's event loop, perhaps after the second launch already
    // has its answer, so the count is waited for and not read at once.
    EXPECT_TRUE(spinUntil([&] { return shows == 1; }));
    EXPECT_EQ(claimElsewhere(), SingleInstance::Role::Secondary);
    EXPECT_TRUE(spinUntil([&] { return shows == 2; }));
}

TEST_F(SingleInstanceTest, TheAnswerNamesTheRunningInstancesDataFolder) {
    // The space and the non-ASCII characters show that the name crosses the socket whole, neither
    // cut at a blank nor mangled in encoding.
    const QString folder = QStringLiteral("/home/someone/.local/share/quillmoth ☕");
    SingleInstance first(socketPath(), folder);
    ASSERT_EQ(first.claim(), SingleInstance::Role::Primary) << first.errorText().toStdString();
    QString told;
    EXPECT_EQ(claimElsewhere(&told), SingleInstance::Role::Secondary);
    EXPECT_EQ(told, folder);
}

TEST_F(SingleInstanceTest, FoldersCompareThroughLinksAndSpellings) {
    const QString real = QString::fromStdString(dir_.file("real"));
    QDir().mkpath(real);
    ASSERT_EQ(::symlink(real.toLocal8Bit().constData(), dir_.file("link").c_str()), 0);
    EXPECT_EQ(folderIdentity(QString::fromStdString(dir_.file("link"))), folderIdentity(real));
    EXPECT_EQ(folderIdentity(real + QStringLiteral("/../real/")), folderIdentity(real));
    // This folder was never created; a path that cannot be resolved must still not compare equal
    // to a real one.
    EXPECT_NE(folderIdentity(QString::fromStdString(dir_.file("missing"))), folderIdentity(real));
}

TEST_F(SingleInstanceTest, SocketIsReadableOnlyByTheUser) {
    SingleInstance first(socketPath());
    ASSERT_EQ(first.claim(), SingleInstance::Role::Primary);
    struct stat info {};
    ASSERT_EQ(::stat(socketPath().toLocal8Bit().constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // 077 covers the group and other bits, so anything granted beyond the owner fails.
    EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST_F(SingleInstanceTest, ASocketLeftByADeadProcessIsTakenOver) {
    // Bound but never listening, then closed: the file stays and refuses connections.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socketPath().toStdString();
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);

    SingleInstance first(socketPath());
    EXPECT_EQ(first.claim(), SingleInstance::Role::Primary) << first.errorText().toStdString();
}

TEST_F(SingleInstanceTest, AnythingButTheShowMessageIsRefused) {
    SingleInstance first(socketPath());
    int shows = 0;
    QObject::connect(&first, &SingleInstance::showRequested, [&] { ++shows; });
    ASSERT_EQ(first.claim(), SingleInstance::Role::Primary);

    // In turn: a different command, the right word with extra text, 1000 bytes without a line end,
    // and a beginning that is never completed.
    for (const QByteArray message : {QByteArray("quit\n"), QByteArray("show please\n"),
                                     QByteArray(1000, 's'), QByteArray("sh")}) {
        QLocalSocket client;
        client.connectToServer(socketPath());
        ASSERT_TRUE(client.waitForConnected(1000));
        client.write(message);
        client.flush();
        // The server drops the client (at once, or when it stays silent too long).
        EXPECT_TRUE(spinUntil([&] { return client.state() == QLocalSocket::UnconnectedState; }))
            << message.left(20).toStdString();
        // A refused client gets no bytes back, so it does not learn the data folder either.
        EXPECT_TRUE(client.readAll().isEmpty());
    }
    EXPECT_EQ(shows, 0);
    // The server still serves a proper request afterwards.
    EXPECT_EQ(claimElsewhere(), SingleInstance::Role::Secondary);
    EXPECT_TRUE(spinUntil([&] { return shows == 1; }));
}

} // namespace
} // namespace qm
