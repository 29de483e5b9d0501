/*
 * Prints marker lines when the window's first frame and its first ready frame reach the screen,
 * then acts on the probe mode. The app's status, the scene synchronisation and the frame swap each
 * advance a shared FrameWatch, and a frame counts as ready only when the three came in that order.
 * The last two handlers run on the render thread when Qt Quick uses one, hence the atomic flags
 * and the timer that brings window and router calls back to the GUI thread.
 */
#include "ui/startup_probe.h"

#include "ui/app_controller.h"

#include <QQuickWindow>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace qm {
namespace {

void say(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    // Flushed at once, as a pipe would hold the line back and _exit() does not write stdio buffers
    // out.
    std::fflush(stdout);
}

// Frames are synchronised while the GUI thread waits, so a frame synchronised
// after the app turned ready is the first to show one of its screens.
struct FrameWatch {
    std::atomic<bool> firstSeen = false;
    std::atomic<bool> ready = false;
    std::atomic<bool> readySynced = false;
    std::atomic<bool> readyShown = false;
};

} // namespace

void installStartupProbe(QWindow* mainWindow, App& app) {
    const QByteArray mode = qgetenv("QUILLMOTH_PROBE");
    auto* window = qobject_cast<QQuickWindow*>(mainWindow);
    if (mode.isEmpty() || !window) {
        return;
    }
    const bool quitAtReady = mode == "first-frame";
    auto watch = std::make_shared<FrameWatch>();
    const auto markReady = [watch, &app] {
        if (app.status() == QLatin1String("ready")) {
            watch->ready = true;
        }
    };
    // The app may be ready already, and then no status change need follow to report it.
    markReady();
    QObject::connect(&app, &App::statusChanged, window, markReady);
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [watch] {
            if (watch->ready) {
                watch->readySynced = true;
            }
        },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [watch, quitAtReady, mode, window, &app] {
            if (!watch->firstSeen.exchange(true)) {
                say("first-frame");
            }
            // The order matters: the exchange runs only once a ready frame was synchronised, so
            // earlier frames cannot use up the single report.
            if (!watch->readySynced || watch->readyShown.exchange(true)) {
                return;
            }
            say("ready-frame");
            if (quitAtReady) {
                _exit(0); // the figure is taken; tearing down is not part of it
            }
            QTimer::singleShot(0, window, [mode, window, &app] {
                if (mode == "hidden") {
                    window->hide();
                } else if (mode == "focus") {
                    app.router()->navigate(QStringLiteral("/focus"));
                }
            });
        },
        Qt::DirectConnection);
}

} // namespace qm
