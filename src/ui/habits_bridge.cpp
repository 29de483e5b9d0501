#include "ui/habits_bridge.h"

#include "state/application_store.h"
#include "ui/action_guard.h"
#include "ui/app_controller.h"
#include "ui/habit_cards.h"

namespace qm {

HabitsBridge::HabitsBridge(App* app, QObject* parent) : QObject(parent), app_(app) {
    if (app_) {
        connect(app_, &App::statusChanged, this, &HabitsBridge::follow);
    }
    follow();
}

HabitsBridge::~HabitsBridge() {
    if (followed_ && store() == followed_ && stopListening_) {
        stopListening_();
    }
}

HabitsBridge* HabitsBridge::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine) {
    return new HabitsBridge(App::create(qmlEngine, jsEngine));
}

ApplicationStore* HabitsBridge::store() const {
    return app_ && app_->status() == QLatin1String("ready") ? app_->store() : nullptr;
}

// Reload makes a new store; the old one takes its listener with it.
void HabitsBridge::follow() {
    ApplicationStore* current = store();
    if (current != followed_) {
        followed_ = current;
        stopListening_ = nullptr;
        if (current) {
            stopListening_ = current->addListener([this] { read(); });
        }
    }
    read();
}

void HabitsBridge::read() {
    const ApplicationStore* s = store();
    QList<HabitCardValue> next;
    if (s && s->state().ready && !s->state().today.empty()) {
        next = readGuarded(app_, QList<HabitCardValue>(), [&] { return habitCards(s->state()); });
    }
    if (next != cards_) {
        cards_ = next;
        emit cardsChanged();
    }
}

} // namespace qm
