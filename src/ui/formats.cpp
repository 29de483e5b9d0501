/*
 * Gives QML its times, lengths, dates and select choices by converting the arguments, calling the
 * plain C++ rules and turning the result back into Qt types. Instants come in as double
 * milliseconds since the epoch, which a 32-bit int could not hold. The object keeps no state
 * between calls.
 */
#include "ui/formats.h"

#include "model/time.h"
#include "ui/day_enums.h"
#include "ui/day_values.h"
#include "ui/messages.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <iterator>

namespace qm {

QList<int> Formats::sessionPresets() const {
    return QList<int>(std::begin(sessionLengthPresets), std::end(sessionLengthPresets));
}

bool Formats::isSessionPreset(int minutes) const {
    return std::find(std::begin(sessionLengthPresets), std::end(sessionLengthPresets), minutes) !=
           std::end(sessionLengthPresets);
}

namespace {

QVariantMap option(int value, const char* labelKey) {
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), toQString(tr(labelKey))}};
}

} // namespace

QVariantList Formats::urgencyOptions() const {
    return {option(Urgency::Today, "tasks.urgency.today"),
            option(Urgency::Soon, "tasks.urgency.soon"),
            option(Urgency::Later, "tasks.urgency.later")};
}

QVariantList Formats::taskSizeOptions() const {
    return {option(TaskSize::Quick, "tasks.size.quick"),
            option(TaskSize::Block, "tasks.size.block")};
}

QString Formats::sessionLength(double minutes) const {
    return toQString(formatSessionLength(minutes, lookupText));
}

QString Formats::countdown(double ms) const {
    return toQString(formatCountdown(ms));
}

QString Formats::clock(double ms) const {
    return toQString(formatClock(static_cast<Instant>(ms)));
}

QString Formats::longDate(double ms) const {
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms));
    // The locale is fixed to English, so day and month names do not follow the system language;
    // the date itself is the local one.
    return QLocale(QLocale::English).toString(at.date(), QStringLiteral("dddd d MMMM"));
}

QString Formats::greetingKey(double ms) const {
    const int hour = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms)).time().hour();
    // Night wraps around midnight, 23:00 to 4:59, hence the "or". The later tests rely on it being
    // ruled out first: 5 to 11 is morning, 12 to 17 afternoon, 18 to 22 evening.
    if (hour < 5 || hour >= 23) {
        return QStringLiteral("greeting.night");
    }
    if (hour < 12) {
        return QStringLiteral("greeting.morning");
    }
    return hour < 18 ? QStringLiteral("greeting.afternoon") : QStringLiteral("greeting.evening");
}

int Formats::parseDuration(const QString& text) const {
    const std::optional<int> minutes = parseDurationInput(text.toStdString());
    // Unclear text yields no value and becomes -1, while a parsed 0 passes through, so callers can
    // tell the two apart.
    return minutes ? *minutes : -1;
}

int Formats::clampSessionMinutes(double minutes) const {
    // Without qm:: the name would find this method itself and recurse without end.
    return qm::clampSessionMinutes(minutes);
}

int Formats::minutesUntilClock(double startMs, const QString& clock) const {
    try {
        return qm::minutesUntilClock(static_cast<Instant>(startMs), clock.toStdString());
    } catch (const std::exception&) {
        return -1; // a half-typed time
    }
}

QString Formats::defaultUntilClock(double startMs) const {
    return toQString(qm::defaultUntilClock(static_cast<Instant>(startMs)));
}

double Formats::ceilToMinute(double ms) const {
    return static_cast<double>(qm::ceilToMinute(static_cast<Instant>(ms)));
}

QString Formats::submitKeys() const {
#ifdef Q_OS_MACOS
    return QStringLiteral("⌘↵");
#else
    return QStringLiteral("Ctrl+Enter");
#endif
}

} // namespace qm
