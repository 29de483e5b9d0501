#pragma once
// Times, lengths and dates as the screens write and read them (QML singleton
// `Formats`). Pure: everything takes the instant it is about.

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace qm {

class Formats : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<int> sessionPresets READ sessionPresets CONSTANT)

public:
    explicit Formats(QObject* parent = nullptr) : QObject(parent) {}

    QList<int> sessionPresets() const;
    Q_INVOKABLE bool isSessionPreset(int minutes) const;

    // "45 min", "1 h", "1 h 30 min".
    Q_INVOKABLE QString sessionLength(double minutes) const;
    // "4:05", "1:02:03".
    Q_INVOKABLE QString countdown(double ms) const;
    // "HH:MM" in local time.
    Q_INVOKABLE QString clock(double ms) const;
    // "Monday 14 December".
    Q_INVOKABLE QString longDate(double ms) const;
    // The catalogue key of the greeting for the hour of the instant.
    Q_INVOKABLE QString greetingKey(double ms) const;
    // Minutes typed as "50", "1:15" or "1h 30m"; -1 when unclear, 0 for blank or zero.
    Q_INVOKABLE int parseDuration(const QString& text) const;
    Q_INVOKABLE int clampSessionMinutes(double minutes) const;
    // -1 when the clock text is not a time.
    Q_INVOKABLE int minutesUntilClock(double startMs, const QString& clock) const;
    Q_INVOKABLE QString defaultUntilClock(double startMs) const;
    Q_INVOKABLE double ceilToMinute(double ms) const;
    // { value, label } choices for a select: Urgency and TaskSize values.
    Q_INVOKABLE QVariantList urgencyOptions() const;
    Q_INVOKABLE QVariantList taskSizeOptions() const;
    // The keys that submit a text area, for hints: "⌘↵" on macOS, "Ctrl+Enter" elsewhere.
    Q_INVOKABLE QString submitKeys() const;
};

} // namespace qm
