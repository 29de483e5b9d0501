#pragma once
// The main window's start-up as QML sees it: loading, ready or failed, the
// error text, Reload, and the router of the routed screens.

#include "ui/router.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <map>
#include <memory>

class QQmlEngine;
class QJSEngine;
class QWindow;
class QQuickWindow;

namespace qm {

class ApplicationStore;
class AudioOutput;
class FrameHoverGate;
class PlatformServices;
struct Repositories;
class SupervisorRunner;

struct AppConfig {
    QString databasePath;
    std::function<std::shared_ptr<PlatformServices>()> createPlatform;
    // The store's clock; tests put a fake one here.
    std::function<std::int64_t()> now = {};
    // Cues and the background noise; null plays nothing. Not owned.
    AudioOutput* audio = nullptr;
    // The window whose coming into view makes the supervisor catch up.
    std::function<QWindow*()> mainWindow = {};
    // Opens the migrated data somewhere other than the file (the in-window
    // mode's memory image), on the store's clock; empty: the file.
    std::function<std::shared_ptr<Repositories>(std::function<std::int64_t()> now)>
        openRepositories = {};
};

class App : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
    // Qualified: the QML type tooling knows the type only by its full name.
    Q_PROPERTY(qm::Router* router READ router CONSTANT)
    // Why a screen could not be drawn; until Reload the routed area shows it.
    Q_PROPERTY(QString drawingError READ drawingError NOTIFY drawingErrorChanged)
    // The database file; the capture window opens its own connection to it.
    Q_PROPERTY(QString databasePath READ databasePath CONSTANT)
    // Whether the main window is on screen; while it is not, the screens do
    // not follow the clock and catch up when it shows again.
    Q_PROPERTY(bool mainShown READ mainShown WRITE setMainShown NOTIFY mainShownChanged)
    // The loaded platform's kind ("desktop", "web"), or "" while none is loaded.
    Q_PROPERTY(QString platformKind READ platformKind NOTIFY statusChanged)

public:
    explicit App(AppConfig config, QObject* parent = nullptr);
    ~App() override;

    // QML gets the instance the program made; there is one per window.
    static App* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);
    static void setInstance(App* app);

    QString status() const { return status_; } // "loading", "ready" or "failed"
    QString errorText() const { return errorText_; }
    QString drawingError() const { return drawingError_; }
    Router* router() { return &router_; }
    QString databasePath() const { return config_.databasePath; }
    ApplicationStore* store() { return store_.get(); }
    bool mainShown() const { return mainShown_; }
    void setMainShown(bool shown) {
        if (shown != mainShown_) {
            mainShown_ = shown;
            emit mainShownChanged();
        }
    }
    // The platform of this load of the window; null until the boot registered it.
    PlatformServices* platform() const;
    QString platformKind() const;
    // Running from the moment the load is ready until Reload or the end.
    SupervisorRunner* supervisor() const;

    // Boots once per load; asking again reports the same outcome.
    Q_INVOKABLE void start();
    // Boots once the window has drawn its first frame (the loading view), so
    // that frame is not held back by the boot.
    Q_INVOKABLE void startWhenDrawn(QQuickWindow* window);
    // Discards everything in memory and boots again from scratch.
    Q_INVOKABLE void reload();
    // The next frame of the window the app was drawn in shows only the clock moving.
    void skipClockFrameHover();
    void keepFrameHover();
    const FrameHoverGate* frameHoverGate() const { return hoverGate_.get(); }
    // A screen failed to draw: the whole routed area becomes the error view,
    // on the next turn of the event loop (the failure is met while a loader is
    // still building the screen).
    Q_INVOKABLE void reportDrawingError(const QString& message);

    Q_INVOKABLE QUrl screenSource(const QString& screen) const;
    Q_INVOKABLE QString screenTitleKey(const QString& screen) const;
    // Lets a test put a screen that cannot be drawn in place of a real one.
    void overrideScreenSource(const QString& screen, const QUrl& source);

signals:
    void statusChanged();
    void drawingErrorChanged();
    void mainShownChanged();

private:
    struct Session;
    void fail(const QString& message);
    void syncFromStore();
    void startSupervisor();

    AppConfig config_;
    Router router_;
    std::unique_ptr<Session> session_;
    std::shared_ptr<ApplicationStore> store_;
    QString status_ = QStringLiteral("loading");
    QString errorText_;
    QString drawingError_;
    std::map<QString, QUrl> screenOverrides_;
    bool mainShown_ = true;
    std::unique_ptr<FrameHoverGate> hoverGate_;
};

} // namespace qm
