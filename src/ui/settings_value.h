/*
 * Declares a plain copyable snapshot of the settings for QML, with one property bound directly to
 * each data member. settingsValue() builds it from the model's Settings, and QML then reads the
 * members without getters. No property has a change signal, so a change becomes visible when the
 * object that holds the snapshot replaces it and signals that itself. The equality operator lets
 * such a holder tell whether a rebuilt snapshot differs from the last one.
 */
#pragma once
// Every setting as QML reads it (`Day.settings`), by the keys they are stored
// under; the feature flags as stored, read through featureEnabled().

#include "model/settings.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace qm {

struct SettingsValue {
    // The macro leaves access private, which is why public: is written again before the data
    // members even though this is a struct. A gadget cannot emit signals.
    Q_GADGET
    QML_VALUE_TYPE(daySettings)
    Q_PROPERTY(double blockMinutesLow MEMBER blockMinutesLow)
    Q_PROPERTY(double blockMinutesMedium MEMBER blockMinutesMedium)
    Q_PROPERTY(double blockMinutesHigh MEMBER blockMinutesHigh)
    Q_PROPERTY(double extendMinutes MEMBER extendMinutes)
    Q_PROPERTY(double blockCapMinutes MEMBER blockCapMinutes)
    Q_PROPERTY(double wrapUpMinutes MEMBER wrapUpMinutes)
    Q_PROPERTY(double starterMinutes MEMBER starterMinutes)
    Q_PROPERTY(double minWorkMinutes MEMBER minWorkMinutes)
    Q_PROPERTY(double breakMinutes MEMBER breakMinutes)
    Q_PROPERTY(double sessionMinutes MEMBER sessionMinutes)
    Q_PROPERTY(double sessionGapMinutes MEMBER sessionGapMinutes)
    Q_PROPERTY(double quickTasksMinutes MEMBER quickTasksMinutes)
    Q_PROPERTY(double taskNudgeDays MEMBER taskNudgeDays)
    Q_PROPERTY(QString workStart MEMBER workStart)
    Q_PROPERTY(QString workEnd MEMBER workEnd)
    Q_PROPERTY(bool lunchEnabled MEMBER lunchEnabled)
    Q_PROPERTY(QString lunchStart MEMBER lunchStart)
    Q_PROPERTY(double lunchMinutes MEMBER lunchMinutes)
    Q_PROPERTY(double focusProjectsPerDay MEMBER focusProjectsPerDay)
    Q_PROPERTY(bool showTimerNumbers MEMBER showTimerNumbers)
    Q_PROPERTY(bool soundsEnabled MEMBER soundsEnabled)
    Q_PROPERTY(double soundVolume MEMBER soundVolume)
    Q_PROPERTY(bool mascotEnabled MEMBER mascotEnabled)
    Q_PROPERTY(bool focusSound MEMBER focusSound)
    Q_PROPERTY(QString focusSoundKind MEMBER focusSoundKind)
    Q_PROPERTY(double focusSoundVolume MEMBER focusSoundVolume)
    Q_PROPERTY(bool notificationsEnabled MEMBER notificationsEnabled)
    Q_PROPERTY(QString motion MEMBER motion)
    Q_PROPERTY(QString theme MEMBER theme)
    Q_PROPERTY(QString hotkeyCapture MEMBER hotkeyCapture)
    Q_PROPERTY(QString hotkeyStartPause MEMBER hotkeyStartPause)
    Q_PROPERTY(bool openMiniTimerOnStart MEMBER openMiniTimerOnStart)
    Q_PROPERTY(bool closeToTaskbar MEMBER closeToTaskbar)
    Q_PROPERTY(double awayThresholdMinutes MEMBER awayThresholdMinutes)
    Q_PROPERTY(bool onboardingDone MEMBER onboardingDone)
    Q_PROPERTY(QString locale MEMBER locale)
    Q_PROPERTY(QVariantMap featureFlags MEMBER featureFlags)

public:
    // The initial values are only zero, false and empty, so a snapshot that settingsValue() did
    // not fill reports 0 minutes. Whole counts are doubles too, the type of a QML number.
    double blockMinutesLow = 0;
    double blockMinutesMedium = 0;
    double blockMinutesHigh = 0;
    double extendMinutes = 0;
    double blockCapMinutes = 0;
    double wrapUpMinutes = 0;
    double starterMinutes = 0;
    double minWorkMinutes = 0;
    double breakMinutes = 0;
    double sessionMinutes = 0;
    double sessionGapMinutes = 0;
    double quickTasksMinutes = 0;
    double taskNudgeDays = 0;
    QString workStart;
    QString workEnd;
    bool lunchEnabled = false;
    QString lunchStart;
    double lunchMinutes = 0;
    double focusProjectsPerDay = 0;
    bool showTimerNumbers = false;
    bool soundsEnabled = false;
    double soundVolume = 0;
    bool mascotEnabled = false;
    bool focusSound = false;
    QString focusSoundKind;
    double focusSoundVolume = 0;
    bool notificationsEnabled = false;
    QString motion;
    QString theme;
    QString hotkeyCapture;
    QString hotkeyStartPause;
    bool openMiniTimerOnStart = false;
    bool closeToTaskbar = false;
    double awayThresholdMinutes = 0;
    bool onboardingDone = false;
    QString locale;
    // A name missing here is not the same as one set to false: featureEnabled() gives the missing
    // one its default.
    QVariantMap featureFlags;

    // A stored true or false, else the flag's default (false when unknown).
    Q_INVOKABLE bool featureEnabled(const QString& flag) const;

    // Compares all members, flags included, and picks up new ones by itself. Doubles are compared
    // exactly, so any change of minutes or volume makes two snapshots differ.
    bool operator==(const SettingsValue&) const = default;
};

SettingsValue settingsValue(const Settings& settings);

} // namespace qm
