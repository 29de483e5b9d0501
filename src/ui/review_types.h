#pragma once
// What the looking-back screens (Wins, History, Calendar) read, as QML value types.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace qm {

// One sentence of a day's wins, already in the interface's words.
struct WinValue {
    Q_GADGET
    QML_VALUE_TYPE(win)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString text MEMBER text)

public:
    QString key;
    QString text;
    bool operator==(const WinValue&) const = default;
};

// Where a day's focus went; `share` is the bar's filled part, 0 to 1.
struct ProjectFocusValue {
    Q_GADGET
    QML_VALUE_TYPE(projectFocus)
    Q_PROPERTY(QString projectId MEMBER projectId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString icon MEMBER icon)
    // "#RRGGBB", or "" for the theme's coral.
    Q_PROPERTY(QString colour MEMBER colour)
    Q_PROPERTY(int blocks MEMBER blocks)
    Q_PROPERTY(int minutes MEMBER minutes)
    Q_PROPERTY(double share MEMBER share)

public:
    QString projectId;
    QString name;
    QString icon;
    QString colour;
    int blocks = 0;
    int minutes = 0;
    double share = 0;
    bool operator==(const ProjectFocusValue&) const = default;
};

struct KeptHabitValue {
    Q_GADGET
    QML_VALUE_TYPE(keptHabit)
    Q_PROPERTY(QString habitId MEMBER habitId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(bool tiny MEMBER tiny)

public:
    QString habitId;
    QString name;
    QString icon;
    bool tiny = false;
    bool operator==(const KeptHabitValue&) const = default;
};

// One row of the list of past days.
struct HistoryDayValue {
    Q_GADGET
    QML_VALUE_TYPE(historyDay)
    Q_PROPERTY(QString date MEMBER date)
    // Short: "Mon 14 Dec".
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(int focusMinutes MEMBER focusMinutes)
    Q_PROPERTY(int habitsKept MEMBER habitsKept)
    Q_PROPERTY(double share MEMBER share)

public:
    QString date;
    QString label;
    int focusMinutes = 0;
    int habitsKept = 0;
    double share = 0;
    bool operator==(const HistoryDayValue&) const = default;
};

// One cell of the month grid; a blank cell has an empty date.
struct CalendarDayValue {
    Q_GADGET
    QML_VALUE_TYPE(calendarDay)
    Q_PROPERTY(QString date MEMBER date)
    Q_PROPERTY(int dayNumber MEMBER dayNumber)
    Q_PROPERTY(int level MEMBER level)
    // How much of the heat colour fills the square, 0 to 1.
    Q_PROPERTY(double coverage MEMBER coverage)
    Q_PROPERTY(int focusMinutes MEMBER focusMinutes)
    Q_PROPERTY(int habitsKept MEMBER habitsKept)
    Q_PROPERTY(int tasksDone MEMBER tasksDone)
    Q_PROPERTY(bool isToday MEMBER isToday)
    Q_PROPERTY(bool future MEMBER future)
    // The long date, then the day's figures, for assistive technology.
    Q_PROPERTY(QString label MEMBER label)

public:
    QString date;
    int dayNumber = 0;
    int level = 0;
    double coverage = 0;
    int focusMinutes = 0;
    int habitsKept = 0;
    int tasksDone = 0;
    bool isToday = false;
    bool future = false;
    QString label;
    bool operator==(const CalendarDayValue&) const = default;
};

// A month's totals as pill texts, only those above zero, in their order.
struct MonthTotalsValue {
    Q_GADGET
    QML_VALUE_TYPE(monthTotals)
    Q_PROPERTY(int focusMinutes MEMBER focusMinutes)
    Q_PROPERTY(int daysWithFocus MEMBER daysWithFocus)
    Q_PROPERTY(int habitsKept MEMBER habitsKept)
    Q_PROPERTY(int tasksDone MEMBER tasksDone)
    Q_PROPERTY(QStringList pills MEMBER pills)

public:
    int focusMinutes = 0;
    int daysWithFocus = 0;
    int habitsKept = 0;
    int tasksDone = 0;
    QStringList pills;
    bool operator==(const MonthTotalsValue&) const = default;
};

struct WinValueList {
    Q_GADGET
    QML_FOREIGN(QList<qm::WinValue>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(qm::WinValue)
};

struct ProjectFocusValueList {
    Q_GADGET
    QML_FOREIGN(QList<qm::ProjectFocusValue>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(qm::ProjectFocusValue)
};

struct KeptHabitValueList {
    Q_GADGET
    QML_FOREIGN(QList<qm::KeptHabitValue>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(qm::KeptHabitValue)
};

struct HistoryDayValueList {
    Q_GADGET
    QML_FOREIGN(QList<qm::HistoryDayValue>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(qm::HistoryDayValue)
};

struct CalendarDayValueList {
    Q_GADGET
    QML_FOREIGN(QList<qm::CalendarDayValue>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(qm::CalendarDayValue)
};

} // namespace qm
