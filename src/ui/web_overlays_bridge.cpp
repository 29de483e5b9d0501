/*
 * Binds the capture and mini timer bridges to the App's current load. A status change runs
 * connectToLoad(), which takes the old binding down and makes a new one only for a ready web
 * platform. From then on platform events set the open flags, and changed() tells QML.
 */
#include "ui/web_overlays_bridge.h"

#include "host/web_platform.h"
#include "state/application_store.h"
#include "ui/app_controller.h"

namespace qm {
namespace {

// The load owns these; the overlays let go of them before the load goes.
template <typename T> std::shared_ptr<T> borrowed(T* object) {
    // Aliasing an empty owner gives a pointer that counts no references and never deletes the
    // object.
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

} // namespace

WebOverlaysBridge::WebOverlaysBridge(QObject* parent) : QObject(parent) {}

WebOverlaysBridge::~WebOverlaysBridge() {
    disconnectFromLoad();
}

void WebOverlaysBridge::attach(App* app) {
    // Otherwise an App attached earlier would still trigger connectToLoad().
    if (app_) {
        disconnect(app_, nullptr, this, nullptr);
    }
    app_ = app;
    if (app_) {
        connect(app_, &App::statusChanged, this, &WebOverlaysBridge::connectToLoad);
    }
    connectToLoad();
}

void WebOverlaysBridge::connectToLoad() {
    // Done first in every case, so a repeated "ready" cannot leave two sets of subscriptions.
    disconnectFromLoad();
    PlatformServices* platform = app_ ? app_->platform() : nullptr;
    ApplicationStore* store = app_ ? app_->store() : nullptr;
    if (!platform || !store || platform->kind() != "web" || app_->status() != "ready") {
        emit changed();
        return;
    }
    active_ = true;
    const auto shared = borrowed(platform);
    subscriptions_.push_back(platform->listen(webEvent::captureOpen, [this](const Json&) {
        captureOpen_ = true;
        emit changed();
    }));
    subscriptions_.push_back(platform->listen(webEvent::captureClose, [this](const Json&) {
        captureOpen_ = false;
        emit changed();
    }));
    subscriptions_.push_back(platform->listen(webEvent::mini, [this](const Json& payload) {
        // Anything but a JSON true hides the box; the type is checked first so that only a boolean
        // is read as one.
        miniVisible_ = payload.is_boolean() && payload.get<bool>();
        emit changed();
    }));
    // The box writes through the window's own connection: there is no other.
    capture_.connectWindow(shared, [store] { return borrowed(&store->repos()); });
    timer_.connectFeed(shared, systemNow);
    emit changed();
}

// Resets the flags without a signal; connectToLoad() emits changed() once the new state is
// settled.
void WebOverlaysBridge::disconnectFromLoad() {
    for (const Unsubscribe& unsubscribe : subscriptions_) {
        unsubscribe();
    }
    subscriptions_.clear();
    capture_.connectWindow(nullptr, {});
    timer_.connectFeed(nullptr, systemNow);
    active_ = false;
    captureOpen_ = false;
    miniVisible_ = false;
}

} // namespace qm
