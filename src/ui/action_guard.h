#pragma once
// The one way the bridges run what the screens ask of the store: whatever it
// throws is caught here, logged and handed to the banner, so no exception
// ever reaches Qt's event loop.

#include <QObject>
#include <QString>
#include <functional>
#include <utility>

namespace qm {

class ApplicationStore;

// Carries a failed action's message from whichever bridge ran it to the
// banner, which the Day bridge shows.
class ActionFailures : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    // The one belonging to owner (the window's App), made on first use.
    static ActionFailures* of(QObject* owner);

signals:
    void failed(const QString& message);
};

// Runs action. On any exception: logs it, reports it to the owner's
// ActionFailures (when there is an owner) and returns false.
bool runGuarded(QObject* owner, const std::function<void()>& action);

// For what the bridges read on their own (timer ticks, listener calls): a
// failure is logged and the last values stay on screen.
void runLogged(const char* what, const std::function<void()>& read);

// A reading for QML: fallback when it throws, the failure shown in the banner.
template <typename T, typename Read> T readGuarded(QObject* owner, T fallback, Read read) {
    T value = std::move(fallback);
    runGuarded(owner, [&] { value = read(); });
    return value;
}

// A store action, guarded. The store tells its listeners only after actions
// that matter to the session supervisor; when this one told nobody, the
// listeners hear once here, so every screen still shows the change.
bool runStoreAction(QObject* owner, ApplicationStore& store,
                    const std::function<void(ApplicationStore&)>& action);

} // namespace qm
