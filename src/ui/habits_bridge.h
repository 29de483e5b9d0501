#pragma once
// What the Habits screen reads (QML singleton `Habits`): one card per live habit, with
// today's nudge and the month's dots worked out here so the screen only draws them.
// Logging goes through `Day`.

#include "ui/habit_card_types.h"
#include "ui/store_follower.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace qm {

class App;
class ApplicationStore;

class HabitsBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Habits)
    QML_SINGLETON
    Q_PROPERTY(QList<qm::HabitCardValue> cards READ cards NOTIFY cardsChanged)

public:
    explicit HabitsBridge(App* app, QObject* parent = nullptr);

    static HabitsBridge* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    QList<HabitCardValue> cards() const { return cards_; }

signals:
    void cardsChanged();

private:
    void read();
    ApplicationStore* store() const { return follower_.store(); }
    App* app() const { return follower_.app(); }

    QList<HabitCardValue> cards_;
    StoreFollower follower_;
};

} // namespace qm
