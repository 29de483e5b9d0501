#pragma once
// Keeps a bridge listening to the window's store. Reload puts a new store in place of the
// old one, which takes its listeners with it, so the listener is added again each time.

#include <QMetaObject>
#include <functional>

namespace qm {

class App;
class ApplicationStore;

class StoreFollower {
public:
    // `changed` runs on every store notification; `statusChanged`, when given, after every
    // status change of the App (a new store included) and once when following starts.
    explicit StoreFollower(std::function<void()> changed, std::function<void()> statusChanged = {});
    ~StoreFollower();
    StoreFollower(const StoreFollower&) = delete;
    StoreFollower& operator=(const StoreFollower&) = delete;

    // Called once the owner's other members exist, since the callbacks may run at once.
    void follow(App* app);

    App* app() const { return app_; }
    // The store while the App is ready, else null.
    ApplicationStore* store() const;

private:
    void statusChanged();

    std::function<void()> changed_;
    std::function<void()> statusChanged_;
    App* app_ = nullptr;
    QMetaObject::Connection connection_;
    ApplicationStore* followed_ = nullptr;
    std::function<void()> stopListening_;
};

} // namespace qm
