/*
 * Keeps the list of habit cards in step with the store: the follower's two callbacks both lead to
 * read(), which rebuilds the list.
 */
#include "ui/habits_bridge.h"

#include "state/application_store.h"
#include "ui/action_guard.h"
#include "ui/app_controller.h"
#include "ui/habit_cards.h"

namespace qm {

HabitsBridge::HabitsBridge(App* app, QObject* parent)
    : QObject(parent), follower_([this] { read(); }, [this] { read(); }) {
    follower_.follow(app);
}

HabitsBridge* HabitsBridge::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine) {
    return new HabitsBridge(App::create(qmlEngine, jsEngine));
}

// Without a ready store and a known today the list becomes empty. The signal goes out only when
// the cards differ.
void HabitsBridge::read() {
    const ApplicationStore* s = store();
    QList<HabitCardValue> next;
    if (s && s->state().ready && !s->state().today.empty()) {
        next = readGuarded(app(), QList<HabitCardValue>(), [&] { return habitCards(s->state()); });
    }
    if (next != cards_) {
        cards_ = next;
        emit cardsChanged();
    }
}

} // namespace qm
