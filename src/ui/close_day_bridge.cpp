/*
 * Checks that the app is ready before it reads or writes, then reports the close as one of three
 * outcomes. Both calls get their store through store() and give a plain answer, an empty string or
 * Failed, when there is none.
 */
#include "ui/close_day_bridge.h"

#include "state/application_store.h"
#include "state/close_day_actions.h"
#include "ui/action_guard.h"
#include "ui/app_controller.h"

#include <optional>

namespace qm {

CloseDayBridge::CloseDayBridge(App* app, QObject* parent) : QObject(parent), app_(app) {}

CloseDayBridge* CloseDayBridge::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine) {
    return new CloseDayBridge(App::create(qmlEngine, jsEngine));
}

ApplicationStore* CloseDayBridge::store() const {
    return app_ && app_->status() == QLatin1String("ready") ? app_->store() : nullptr;
}

QString CloseDayBridge::initialProject() const {
    const ApplicationStore* s = store();
    if (!s) {
        return {};
    }
    return readGuarded(app_, QString(), [s] {
        const auto chosen = initialCloseDayProject(s->state(), s->suggestFocus());
        return chosen ? QString::fromStdString(*chosen) : QString();
    });
}

CloseDayBridge::Outcome CloseDayBridge::close(const QString& day, const QString& projectId,
                                              const QString& firstStep) {
    ApplicationStore* s = store();
    if (!s) {
        return Failed;
    }
    const auto project =
        projectId.isEmpty() ? std::nullopt : std::optional<std::string>(projectId.toStdString());
    // Two flags keep two cases apart: ran is false when the action did not go through, while
    // closed carries closeDayOf's own answer. An action that ran with closed still false is Stale.
    bool closed = false;
    const bool ran = runStoreAction(app_, *s, [&](ApplicationStore& st) {
        closed = closeDayOf(st, day.toStdString(), project, firstStep.toStdString());
    });
    if (!ran) {
        return Failed;
    }
    return closed ? Closed : Stale;
}

} // namespace qm
