#pragma once
// Tests of the native side that need Qt's event loop but no display.

#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <thread>

namespace qm::test {

inline QCoreApplication& qtApp() {
    static int argc = 1;
    static char name[] = "native_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance()
                                       ? QCoreApplication::instance()
                                       : new QCoreApplication(argc, argv); // lives for the program
    return *app;
}

// Runs the event loop until done() holds or about five seconds pass.
inline bool spinUntil(const std::function<bool()>& done) {
    qtApp();
    for (int i = 0; i < 500 && !done(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

} // namespace qm::test
