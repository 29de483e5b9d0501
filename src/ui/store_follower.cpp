/*
 * Keeps one listener on whichever store is current while the App is ready. The App's signal drives
 * statusChanged(), which compares store() with the pointer followed last, and both kinds of news
 * go out through the owner's callbacks.
 */
#include "ui/store_follower.h"

#include "state/application_store.h"
#include "ui/app_controller.h"

namespace qm {

StoreFollower::StoreFollower(std::function<void()> changed, std::function<void()> statusChanged)
    : changed_(std::move(changed)), statusChanged_(std::move(statusChanged)) {}

StoreFollower::~StoreFollower() {
    // The connected lambda has no context object, so without this a later signal would call into a
    // destroyed follower.
    QObject::disconnect(connection_);
    // A replaced store is gone already, and its listeners with it.
    if (followed_ && store() == followed_ && stopListening_) {
        stopListening_();
    }
}

void StoreFollower::follow(App* app) {
    app_ = app;
    if (app_) {
        connection_ = QObject::connect(app_, &App::statusChanged, [this] { statusChanged(); });
    }
    statusChanged();
}

ApplicationStore* StoreFollower::store() const {
    return app_ && app_->status() == QLatin1String("ready") ? app_->store() : nullptr;
}

void StoreFollower::statusChanged() {
    ApplicationStore* current = store();
    if (current != followed_) {
        followed_ = current;
        // Dropped without being called, since it belongs to the earlier store.
        stopListening_ = nullptr;
        if (current) {
            stopListening_ = current->addListener([this] { changed_(); });
        }
    }
    if (statusChanged_) {
        statusChanged_();
    }
}

} // namespace qm
