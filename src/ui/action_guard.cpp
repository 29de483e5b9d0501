/*
 * Wraps callables in try/catch so a failure turns into a log line and, given an owner in
 * runGuarded, a failed signal on a child object of that owner. runStoreAction builds on runGuarded
 * and adds a temporary listener to learn whether the action notified anyone.
 */
#include "ui/action_guard.h"

#include "state/application_store.h"
#include "ui/messages.h"

#include <QDebug>
#include <exception>

namespace qm {

ActionFailures* ActionFailures::of(QObject* owner) {
    // Direct children only, so an instance belonging to a nested object is not taken for this
    // owner's.
    if (auto* existing = owner->findChild<ActionFailures*>(QString(), Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    return new ActionFailures(owner); // owned by owner
}

bool runGuarded(QObject* owner, const std::function<void()>& action) {
    QString message;
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = QString::fromStdString(tr("app.errorTitle"));
    }
    qWarning().noquote() << "[quillmoth] action failed:" << message;
    if (owner) {
        emit ActionFailures::of(owner)->failed(message);
    }
    return false;
}

void runLogged(const char* what, const std::function<void()>& read) {
    try {
        read();
    } catch (const std::exception& error) {
        qWarning().noquote() << "[quillmoth] could not" << what << "-" << error.what();
    } catch (...) {
        qWarning().noquote() << "[quillmoth] could not" << what;
    }
}

bool runStoreAction(QObject* owner, ApplicationStore& store,
                    const std::function<void(ApplicationStore&)>& action) {
    return runGuarded(owner, [&] {
        bool heard = false;
        const auto stopListening = store.addListener([&heard] { heard = true; });
        try {
            action(store);
        } catch (...) {
            // heard lives on this stack frame, so the listener referring to it must go on the
            // failing path too.
            stopListening();
            throw;
        }
        stopListening();
        // Reached only when the action returned; a throw from here still ends in runGuarded as
        // false.
        if (!heard) {
            store.notifyListeners();
        }
    });
}

} // namespace qm
