// Wiring only: options, single instance, the host and its three windows.

#include "model/time.h"
#include "native/audio_output.h"
#include "native/command_line.h"
#include "native/data_folder_lock.h"
#include "native/desktop_platform.h"
#include "native/native_host.h"
#include "native/single_instance.h"
#include "native/tray_icon.h"
#include "ui/app_controller.h"
#include "ui/app_setup.h"
#include "ui/local_settings.h"
#include "ui/messages.h"
#include "ui/save_dialog.h"
#include "ui/startup_probe.h"
#include "web_mode.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <cstdlib>
#include <optional>

Q_IMPORT_QML_PLUGIN(QuillmothPlugin)

int main(int argc, char* argv[]) {
    qm::pinLocalTimeZone(); // before any thread reads the environment
    std::vector<std::string> args(argv, argv + argc);
    const qm::CommandLine options = qm::parseCommandLine(args);
    if (options.help) {
        std::fputs(qm::helpText("quillmoth").c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("quillmoth %s\n", QUILLMOTH_VERSION);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "quillmoth: %s (see quillmoth --help)\n", options.error.c_str());
        return 2;
    }

    // Qt sees only what it understands; our own options were taken above.
    std::vector<std::string> qtArgs = options.passThrough;
    std::vector<char*> qtArgv;
    for (auto& arg : qtArgs) {
        qtArgv.push_back(arg.data());
    }
    int qtArgc = static_cast<int>(qtArgv.size());
    qtArgv.push_back(nullptr);

    QGuiApplication app(qtArgc, qtArgv.data());
    QGuiApplication::setApplicationName(QStringLiteral("Quillmoth"));
    QGuiApplication::setOrganizationName(QStringLiteral("Quillmoth"));
    QGuiApplication::setApplicationVersion(QStringLiteral(QUILLMOTH_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("quillmoth"));
    if (options.noHost) {
        return qm::runWithoutHost(options);
    }

    // A second launch only asks the running one to show its main window.
    const std::string xdgData =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
    const QString dataDir = QString::fromStdString(
        qm::resolveDataDir(options, std::getenv("QUILLMOTH_DATA_DIR"), xdgData));
    QDir().mkpath(dataDir); // so both launches name it through its links

    qm::SingleInstance single(qm::defaultSingleInstanceSocket(), qm::folderIdentity(dataDir));
    const auto role = single.claim();
    if (role == qm::SingleInstance::Role::Secondary) {
        const QString running = single.runningDataFolder();
        if (!running.isEmpty() && running != qm::folderIdentity(dataDir)) {
            std::fprintf(stderr,
                         "quillmoth: already running with the data folder %s; showing that one "
                         "(this launch asked for %s)\n",
                         qPrintable(running), qPrintable(dataDir));
        }
        return 0;
    }
    if (role == qm::SingleInstance::Role::Failed) {
        std::fprintf(stderr, "[quillmoth] single instance unavailable: %s\n",
                     qPrintable(single.errorText()));
    }
    // One process per data folder, also when the hand-over above could not work.
    const qm::DataFolderLock folderLock(dataDir.toStdString());
    if (folderLock.outcome() == qm::DataFolderLock::Outcome::Busy) {
        std::fprintf(stderr, "quillmoth: %s and could not be asked to show itself; not starting\n",
                     folderLock.errorText().c_str());
        return 1;
    }

    // Save dialogs open over the main window, which exists once the host has made it.
    qm::NativeHost* hostForDialogs = nullptr;
    qm::NativeHostOptions hostOptions;
    hostOptions.chooseSavePath = qm::quickSaveDialog(
        [&hostForDialogs] { return hostForDialogs ? hostForDialogs->window("main") : nullptr; });
    qm::NativeHost host(std::move(hostOptions));
    hostForDialogs = &host;
    qm::setHostBridge(host.bridge());
    QObject::connect(&single, &qm::SingleInstance::showRequested, &host,
                     [&host] { host.showMainWindow(); });

    qm::initialiseUi();

    if (qm::chosenDataDir(options, std::getenv("QUILLMOTH_DATA_DIR"))) {
        qm::LocalSettings::keepIn(dataDir);
    }

    // Made before the controller, so the supervisor can silence it at the end.
    qm::AudioOutput audio;
    qm::AppConfig config{QDir(dataDir).filePath(QStringLiteral("quillmoth.db")),
                         qm::createDesktopPlatform};
    config.audio = &audio;
    config.mainWindow = [&host] { return host.window("main"); };
    qm::App controller(std::move(config));
    qm::App::setInstance(&controller);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    const auto loadWindow = [&engine, &host](const char* label, const char* url) {
        const auto before = engine.rootObjects().size();
        engine.load(QUrl(QString::fromLatin1(url)));
        auto* window = engine.rootObjects().size() > before
                           ? qobject_cast<QWindow*>(engine.rootObjects().back())
                           : nullptr;
        if (!window) {
            std::fputs("error while building Quillmoth\n", stderr);
            return false;
        }
        host.addWindow(label, window);
        return true;
    };
    if (!loadWindow("main", "qrc:/qt/qml/Quillmoth/Main.qml")) {
        return 1;
    }
    // The mini timer and capture windows start hidden and are made the first time they
    // show; most runs never open them, and each holds its QML from then on.
    const auto makeWindow = [&loadWindow](const char* label, const char* url) {
        return [&loadWindow, label, url] {
            if (!loadWindow(label, url)) {
                QCoreApplication::exit(1);
            }
        };
    };
    host.addWindowMaker("mini", makeWindow("mini", "qrc:/qt/qml/Quillmoth/MiniWindow.qml"));
    host.addWindowMaker("capture",
                        makeWindow("capture", "qrc:/qt/qml/Quillmoth/CaptureWindow.qml"));
    // The tray icon is made after the main window's first frame, so it does not hold it back.
    std::optional<qm::TrayIcon> tray;
    const auto makeTray = [&tray, &host] {
        tray.emplace([](const std::string& key,
                        const std::vector<std::pair<std::string, std::string>>& params) {
            qm::MessageParams values;
            for (const auto& [name, value] : params) {
                values[name] = value;
            }
            return qm::tr(key, values);
        });
        QObject::connect(&*tray, &qm::TrayIcon::picked, &host,
                         [&host](const QString& id) { host.trayMenuPicked(id.toStdString()); });
        host.setTrayOutputs([&tray](const QString& tooltip) { tray->setTooltip(tooltip); },
                            [&tray](const QString& title) { tray->setTitle(title); });
    };
    auto* mainWindow = qobject_cast<QQuickWindow*>(host.window("main"));
    auto trayWait = std::make_shared<QMetaObject::Connection>();
    const auto trayAfterFirstFrame = [trayWait, makeTray] {
        if (!*trayWait) {
            return;
        }
        QObject::disconnect(*trayWait);
        *trayWait = {};
        makeTray();
    };
    *trayWait = QObject::connect(mainWindow, &QQuickWindow::frameSwapped, &host,
                                 trayAfterFirstFrame, Qt::QueuedConnection);
    QTimer::singleShot(300, &host, trayAfterFirstFrame); // a main window never drawn
    qm::installStartupProbe(host.window("main"), controller);
    // The ticker counts the tray's texts down; the tray itself comes after the first frame.
    host.start();
    const int code = QGuiApplication::exec();
    host.setTrayOutputs({}, {});
    qm::setHostBridge(nullptr);
    return code;
}
