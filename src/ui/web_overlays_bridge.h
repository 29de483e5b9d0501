#pragma once
// What the main window draws over its screens when it runs alone (the web
// platform): the capture box and the mini timer box, opened and closed by
// the platform's events. With any other platform it stays inactive.

#include "ui/capture_bridge.h"
#include "ui/mini_timer_bridge.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace qm {

class App;

class WebOverlaysBridge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(bool captureOpen READ captureOpen NOTIFY changed)
    Q_PROPERTY(bool miniVisible READ miniVisible NOTIFY changed)
    Q_PROPERTY(qm::MiniTimerBridge* timer READ timer CONSTANT)
    Q_PROPERTY(qm::CaptureBridge* capture READ capture CONSTANT)

public:
    explicit WebOverlaysBridge(QObject* parent = nullptr);
    ~WebOverlaysBridge() override;

    // Follows the app's current load: active while it is ready on the web platform.
    Q_INVOKABLE void attach(qm::App* app);

    bool active() const { return active_; }
    bool captureOpen() const { return captureOpen_; }
    bool miniVisible() const { return miniVisible_; }
    MiniTimerBridge* timer() { return &timer_; }
    CaptureBridge* capture() { return &capture_; }

signals:
    void changed();

private:
    void connectToLoad();
    void disconnectFromLoad();

    QPointer<App> app_;
    MiniTimerBridge timer_;
    CaptureBridge capture_;
    std::vector<Unsubscribe> subscriptions_;
    bool active_ = false;
    bool captureOpen_ = false;
    bool miniVisible_ = false;
};

} // namespace qm
