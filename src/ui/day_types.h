#pragma once
// The working day's records as QML value types. Absent ids and texts are "",
// absent instants and minutes 0; instants are milliseconds since the epoch.

#include "ui/day_enums.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace qm {

// A block of today's plan. The timer fields are set only on `Day.active`.
struct BlockValue {
    Q_GADGET
    QML_VALUE_TYPE(block)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(qm::BlockKind::Value kind MEMBER kind)
    Q_PROPERTY(QString projectId MEMBER projectId)
    Q_PROPERTY(QString habitId MEMBER habitId)
    Q_PROPERTY(QString taskId MEMBER taskId)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(qm::BlockStatus::Value status MEMBER status)
    Q_PROPERTY(bool anchored MEMBER anchored)
    Q_PROPERTY(double plannedStart MEMBER plannedStart)
    Q_PROPERTY(double plannedMinutes MEMBER plannedMinutes)
    Q_PROPERTY(double actualStart MEMBER actualStart)
    Q_PROPERTY(double actualMinutes MEMBER actualMinutes)
    // Planned minutes while planned or running, the actual ones once finished.
    Q_PROPERTY(double shownMinutes MEMBER shownMinutes)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString icon MEMBER icon)
    // "#RRGGBB" or a "--qm-*" token.
    Q_PROPERTY(QString colour MEMBER colour)
    Q_PROPERTY(qm::WorkKind::Value workKind MEMBER workKind)
    // The project's next step, for project work only.
    Q_PROPERTY(QString nextStep MEMBER nextStep)
    Q_PROPERTY(QString habitSentence MEMBER habitSentence)
    Q_PROPERTY(QString tinyVersion MEMBER tinyVersion)
    Q_PROPERTY(QString taskTitle MEMBER taskTitle)
    Q_PROPERTY(bool taskDone MEMBER taskDone)
    Q_PROPERTY(bool isNext MEMBER isNext)
    Q_PROPERTY(bool isActive MEMBER isActive)
    // Started after the session's planned end (the plan editor marks it).
    Q_PROPERTY(bool extra MEMBER extra)
    Q_PROPERTY(qm::Phase::Value phase MEMBER phase)
    // What the phase is called on screen ("" without a timer).
    Q_PROPERTY(QString phaseLabel MEMBER phaseLabel)
    Q_PROPERTY(double remainingMs MEMBER remainingMs)
    Q_PROPERTY(double overtimeMs MEMBER overtimeMs)
    Q_PROPERTY(double elapsedMs MEMBER elapsedMs)
    Q_PROPERTY(double durationMs MEMBER durationMs)
    Q_PROPERTY(double progress MEMBER progress)
    Q_PROPERTY(double nextExtensionMs MEMBER nextExtensionMs)
    Q_PROPERTY(bool canExtend MEMBER canExtend)
    Q_PROPERTY(bool capReached MEMBER capReached)
    // Started as a short starter block.
    Q_PROPERTY(bool isShort MEMBER isShort)
    // Rounded up.
    Q_PROPERTY(double remainingMinutes MEMBER remainingMinutes)
    // "12:34", or "+0:05" past the bell.
    Q_PROPERTY(QString countdown MEMBER countdown)

public:
    QString id;
    BlockKind::Value kind = BlockKind::None;
    QString projectId;
    QString habitId;
    QString taskId;
    QString label;
    BlockStatus::Value status = BlockStatus::None;
    bool anchored = false;
    double plannedStart = 0;
    double plannedMinutes = 0;
    double actualStart = 0;
    double actualMinutes = 0;
    double shownMinutes = 0;
    QString title;
    QString icon;
    QString colour;
    WorkKind::Value workKind = WorkKind::None;
    QString nextStep;
    QString habitSentence;
    QString tinyVersion;
    QString taskTitle;
    bool taskDone = false;
    bool isNext = false;
    bool isActive = false;
    bool extra = false;
    Phase::Value phase = Phase::None;
    QString phaseLabel;
    double remainingMs = 0;
    double overtimeMs = 0;
    double elapsedMs = 0;
    double durationMs = 0;
    double progress = 0;
    double nextExtensionMs = 0;
    bool canExtend = false;
    bool capReached = false;
    bool isShort = false;
    double remainingMinutes = 0;
    QString countdown;

    bool operator==(const BlockValue&) const = default;
};

struct TaskValue {
    Q_GADGET
    QML_VALUE_TYPE(task)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool done MEMBER done)
    Q_PROPERTY(qm::TaskSize::Value size MEMBER size)
    // Effective: a due date pulls a task forward.
    Q_PROPERTY(qm::Urgency::Value urgency MEMBER urgency)
    Q_PROPERTY(QString dueDate MEMBER dueDate)
    // "today", "tomorrow" or e.g. "Tue 15 Dec".
    Q_PROPERTY(QString dueText MEMBER dueText)
    Q_PROPERTY(bool needsNudge MEMBER needsNudge)

public:
    QString id;
    QString title;
    bool done = false;
    TaskSize::Value size = TaskSize::None;
    Urgency::Value urgency = Urgency::None;
    QString dueDate;
    QString dueText;
    bool needsNudge = false;

    bool operator==(const TaskValue&) const = default;
};

struct HabitValue {
    Q_GADGET
    QML_VALUE_TYPE(habit)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(qm::HabitType::Value type MEMBER type)
    Q_PROPERTY(QString fixedTime MEMBER fixedTime)
    Q_PROPERTY(double defaultMinutes MEMBER defaultMinutes)
    Q_PROPERTY(QString anchor MEMBER anchor)
    Q_PROPERTY(QString fullVersion MEMBER fullVersion)
    Q_PROPERTY(QString tinyVersion MEMBER tinyVersion)
    Q_PROPERTY(QString sentence MEMBER sentence)
    Q_PROPERTY(qm::HabitResult::Value todayLog MEMBER todayLog)

public:
    QString id;
    QString name;
    QString icon;
    HabitType::Value type = HabitType::None;
    QString fixedTime;
    double defaultMinutes = 0;
    QString anchor;
    QString fullVersion;
    QString tinyVersion;
    QString sentence;
    HabitResult::Value todayLog = HabitResult::None;

    bool operator==(const HabitValue&) const = default;
};

struct ProjectValue {
    Q_GADGET
    QML_VALUE_TYPE(project)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString colour MEMBER colour)
    Q_PROPERTY(QString nextStep MEMBER nextStep)
    Q_PROPERTY(bool archived MEMBER archived)

public:
    QString id;
    QString name;
    QString icon;
    QString colour;
    QString nextStep;
    bool archived = false;

    bool operator==(const ProjectValue&) const = default;
};

// Today's plan; `id` is "" while there is none.
struct PlanValue {
    Q_GADGET
    QML_VALUE_TYPE(dayPlan)
    Q_PROPERTY(QString id MEMBER id)
    // "low" | "medium" | "high", handed back as chosen to draftSession.
    Q_PROPERTY(QString energyLevel MEMBER energyLevel)
    Q_PROPERTY(QStringList focusProjectIds MEMBER focusProjectIds)
    Q_PROPERTY(double sessionStartedAt MEMBER sessionStartedAt)
    Q_PROPERTY(double sessionMinutes MEMBER sessionMinutes)
    Q_PROPERTY(QString reflection MEMBER reflection)

public:
    QString id;
    QString energyLevel;
    QStringList focusProjectIds;
    double sessionStartedAt = 0;
    double sessionMinutes = 0;
    QString reflection;

    bool operator==(const PlanValue&) const = default;
};

// The block that just ended, until the transition is dismissed.
struct FinishedValue {
    Q_GADGET
    QML_VALUE_TYPE(finishedBlock)
    Q_PROPERTY(QString blockId MEMBER blockId)
    Q_PROPERTY(qm::BlockKind::Value kind MEMBER kind)
    Q_PROPERTY(QString projectId MEMBER projectId)
    Q_PROPERTY(QString habitId MEMBER habitId)
    Q_PROPERTY(double minutes MEMBER minutes)
    Q_PROPERTY(qm::BlockStatus::Value status MEMBER status)

public:
    QString blockId;
    BlockKind::Value kind = BlockKind::None;
    QString projectId;
    QString habitId;
    double minutes = 0;
    BlockStatus::Value status = BlockStatus::None;

    bool operator==(const FinishedValue&) const = default;
};

struct DayCloseValue {
    Q_GADGET
    QML_VALUE_TYPE(dayClose)
    Q_PROPERTY(bool closedToday MEMBER closedToday)
    // The project picked for tomorrow; "" for none.
    Q_PROPERTY(QString startWith MEMBER startWith)

public:
    bool closedToday = false;
    QString startWith;

    bool operator==(const DayCloseValue&) const = default;
};

// An open parked thought, read straight from storage.
struct ParkingValue {
    Q_GADGET
    QML_VALUE_TYPE(parkingItem)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString projectId MEMBER projectId)

public:
    QString id;
    QString text;
    QString projectId;
    bool operator==(const ParkingValue&) const = default;
};

// A starter habit the user does not have yet.
struct HabitSuggestionValue {
    Q_GADGET
    QML_VALUE_TYPE(habitSuggestion)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(int defaultMinutes MEMBER defaultMinutes)

public:
    QString id;
    QString name;
    QString icon;
    int defaultMinutes = 0;
    bool operator==(const HabitSuggestionValue&) const = default;
};

// Lists of them are QML sequences, read as arrays of the typed values.
struct BlockValueList {
    Q_GADGET
    QML_FOREIGN(QList<qm::BlockValue>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(qm::BlockValue)
};

struct TaskValueList {
    Q_GADGET
    QML_FOREIGN(QList<qm::TaskValue>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(qm::TaskValue)
};

struct HabitValueList {
    Q_GADGET
    QML_FOREIGN(QList<qm::HabitValue>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(qm::HabitValue)
};

struct ProjectValueList {
    Q_GADGET
    QML_FOREIGN(QList<qm::ProjectValue>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(qm::ProjectValue)
};

struct ParkingValueList {
    Q_GADGET
    QML_FOREIGN(QList<qm::ParkingValue>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(qm::ParkingValue)
};

struct HabitSuggestionValueList {
    Q_GADGET
    QML_FOREIGN(QList<qm::HabitSuggestionValue>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(qm::HabitSuggestionValue)
};

} // namespace qm
