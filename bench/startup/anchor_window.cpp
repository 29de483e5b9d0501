// The yardstick for the start-up and idle benchmarks: a bare Qt Quick window
// of the main window's size, built with the same Qt. Answers QUILLMOTH_PROBE
// as the program does: first-frame prints and ends at the first frame; hidden
// keeps the window hidden; tick shows it; both tick a text once a second.

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>
#include <unistd.h>

namespace {

const char* const bareWindow = R"(
import QtQuick
import QtQuick.Window
Window {
    width: 1100
    height: 760
    visible: Qt.application.arguments.indexOf("--hidden") < 0
    Text {
        id: label
        text: Qt.formatTime(new Date(), "hh:mm:ss")
    }
    Timer {
        interval: 1000
        repeat: true
        running: Qt.application.arguments.indexOf("--tick") >= 0
        onTriggered: label.text = Qt.formatTime(new Date(), "hh:mm:ss")
    }
}
)";

void say(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(bareWindow);
    auto* window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(engine.rootObjects().front());
    if (!window) {
        return 1;
    }
    const QByteArray mode = qgetenv("QUILLMOTH_PROBE");
    if (mode == "first-frame") {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [] {
                say("first-frame");
                say("ready-frame");
                _exit(0);
            },
            Qt::DirectConnection);
    } else if (!mode.isEmpty()) {
        say("ready-frame");
    }
    return QGuiApplication::exec();
}
