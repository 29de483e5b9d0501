/*
 * Runs the main window in a Qt event loop without a native host, keeping its data in a settings
 * file. The data folder is settled first, then the UI is initialised, the controller is built on
 * the web mode configuration, and the QML is loaded last. Locals are destroyed in reverse order,
 * so the engine goes before the controller, and the controller before the audio, timers and window
 * pointer it was given.
 */
#include "web_mode.h"

#include "native/audio_output.h"
#include "ui/app_setup.h"
#include "ui/local_settings.h"
#include "ui/web_mode_config.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>

namespace qm {

int runWithoutHost(const CommandLine& options) {
    const auto chosen = chosenDataDir(options, std::getenv("QUILLMOTH_DATA_DIR"));
    if (chosen) {
        LocalSettings::keepIn(QString::fromStdString(*chosen));
    }
    initialiseUi();

    // Declared before the app, so the last save of the image still has its timers.
    EventLoopTimers timers;
    AudioOutput audio;
    QPointer<QWindow> mainWindow;
    const QString storeFile = webModeStoreFile(chosen);
    AppConfig config{{}, {}};
    config.audio = &audio;
    // Looked up at each call, because the window is only made further down; the QPointer gives
    // null until then and again once the window is deleted.
    config.mainWindow = [&mainWindow] { return mainWindow.data(); };
    useWebMode(config, {settingsFileKeyValue(storeFile), options.fresh, &timers,
                        [&mainWindow] { return mainWindow.data(); },
                        QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)});
    App controller(std::move(config));
    App::setInstance(&controller);

    std::printf("Quillmoth without the host: data kept in %s%s\n", qPrintable(storeFile),
                options.fresh ? " (starting empty)" : "");
    std::fflush(stdout);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, QCoreApplication::instance(),
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillmoth/Main.qml")));
    mainWindow = engine.rootObjects().isEmpty()
                     ? nullptr
                     : qobject_cast<QWindow*>(engine.rootObjects().constFirst());
    // The exit queued above needs a running event loop, so a failed load is caught here before
    // exec.
    if (!mainWindow) {
        std::fputs("error while building Quillmoth\n", stderr);
        return 1;
    }
    // Closing the window ends the program: there is no tray to come back from.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    return QGuiApplication::exec();
}

} // namespace qm
