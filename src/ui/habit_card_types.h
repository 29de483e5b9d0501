#pragma once
// What a habit card on the Habits screen reads: the habit with today's log, whether it is
// paused, today's nudge and the month's dots.

#include "ui/day_enums.h"
#include "ui/day_types.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qm {

// The habit's standing today, as the nudge reads it.
namespace HabitNudge {
Q_NAMESPACE
QML_ELEMENT
enum Value { Kept, New, OnTrack, MissedOnce, FreshStart };
Q_ENUM_NS(Value)
} // namespace HabitNudge

// One day of the current month for one habit.
struct MonthDayValue {
    Q_GADGET
    QML_VALUE_TYPE(monthDay)
    Q_PROPERTY(int day MEMBER day)
    Q_PROPERTY(qm::HabitResult::Value result MEMBER result)
    Q_PROPERTY(bool today MEMBER today)
    Q_PROPERTY(bool future MEMBER future)

public:
    int day = 0; // 1-based day of the month
    HabitResult::Value result = HabitResult::None;
    bool today = false;
    bool future = false;
    bool operator==(const MonthDayValue&) const = default;
};

struct MonthDayValueList {
    Q_GADGET
    QML_FOREIGN(QList<qm::MonthDayValue>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(qm::MonthDayValue)
};

struct HabitCardValue {
    Q_GADGET
    QML_VALUE_TYPE(habitCard)
    Q_PROPERTY(qm::HabitValue habit MEMBER habit)
    Q_PROPERTY(bool active MEMBER active)
    Q_PROPERTY(qm::HabitNudge::Value nudge MEMBER nudge)
    Q_PROPERTY(int daysKept MEMBER daysKept)
    Q_PROPERTY(QList<qm::MonthDayValue> days MEMBER days)

public:
    HabitValue habit;
    bool active = true;
    HabitNudge::Value nudge = HabitNudge::New;
    int daysKept = 0;
    QList<MonthDayValue> days;
    bool operator==(const HabitCardValue&) const = default;
};

struct HabitCardValueList {
    Q_GADGET
    QML_FOREIGN(QList<qm::HabitCardValue>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(qm::HabitCardValue)
};

} // namespace qm
