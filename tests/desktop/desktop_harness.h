#pragma once
// Helpers for tests that run on a real (virtual) X display and session bus.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <functional>

namespace qm::test {

// Turns the event loop until done() holds; gives up after ten seconds.
inline bool waitFor(const std::function<bool()>& done, int limitMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Runs a helper tool to its end while the event loop keeps turning.
inline int runTool(const QString& program, const QStringList& args, QString* output = nullptr) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(5000)) {
        return -1;
    }
    waitFor([&] { return process.state() == QProcess::NotRunning; });
    if (output) {
        *output = QString::fromUtf8(process.readAllStandardOutput());
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace qm::test
