/*
 * Copies the stored settings into the flat value that QML holds, and answers feature flag
 * questions from that copy. settingsValue() fills a fresh value on each call, so later changes to
 * the source do not reach one already handed out. It filters the flags while copying, and
 * featureEnabled() relies on that: an entry it finds is taken as the answer, and the built-in
 * default is used only when the flag is missing.
 */
#include "ui/settings_value.h"

namespace qm {

// A stored false wins over a default of true, because presence is tested before the value. A
// missing flag is looked up against an empty object, so only its default can answer.
bool SettingsValue::featureEnabled(const QString& flag) const {
    const auto stored = featureFlags.constFind(flag);
    return stored != featureFlags.cend() ? stored->toBool()
                                         : isFeatureEnabled(flag.toStdString(), Json::object());
}

// The copy is by hand, one line per setting. A member added without its line here keeps its zero,
// false or empty initial value, with no compile error.
SettingsValue settingsValue(const Settings& settings) {
    SettingsValue value;
    value.blockMinutesLow = settings.blockMinutesLow;
    value.blockMinutesMedium = settings.blockMinutesMedium;
    value.blockMinutesHigh = settings.blockMinutesHigh;
    value.extendMinutes = settings.extendMinutes;
    value.blockCapMinutes = settings.blockCapMinutes;
    value.wrapUpMinutes = settings.wrapUpMinutes;
    value.starterMinutes = settings.starterMinutes;
    value.minWorkMinutes = settings.minWorkMinutes;
    value.breakMinutes = settings.breakMinutes;
    value.sessionMinutes = settings.sessionMinutes;
    value.sessionGapMinutes = settings.sessionGapMinutes;
    value.quickTasksMinutes = settings.quickTasksMinutes;
    value.taskNudgeDays = settings.taskNudgeDays;
    value.workStart = QString::fromStdString(settings.workStart);
    value.workEnd = QString::fromStdString(settings.workEnd);
    value.lunchEnabled = settings.lunchEnabled;
    value.lunchStart = QString::fromStdString(settings.lunchStart);
    value.lunchMinutes = settings.lunchMinutes;
    value.focusProjectsPerDay = settings.focusProjectsPerDay;
    value.showTimerNumbers = settings.showTimerNumbers;
    value.soundsEnabled = settings.soundsEnabled;
    value.soundVolume = settings.soundVolume;
    value.mascotEnabled = settings.mascotEnabled;
    value.focusSound = settings.focusSound;
    value.focusSoundKind = QString::fromStdString(settings.focusSoundKind);
    value.focusSoundVolume = settings.focusSoundVolume;
    value.notificationsEnabled = settings.notificationsEnabled;
    value.motion = QString::fromStdString(settings.motion);
    value.theme = QString::fromStdString(settings.theme);
    value.hotkeyCapture = QString::fromStdString(settings.hotkeyCapture);
    value.hotkeyStartPause = QString::fromStdString(settings.hotkeyStartPause);
    value.openMiniTimerOnStart = settings.openMiniTimerOnStart;
    value.closeToTaskbar = settings.closeToTaskbar;
    value.awayThresholdMinutes = settings.awayThresholdMinutes;
    value.onboardingDone = settings.onboardingDone;
    value.locale = QString::fromStdString(settings.locale);
    // Only stored booleans decide; anything else leaves the flag at its default.
    if (settings.featureFlags.is_object()) {
        for (const auto& [name, on] : settings.featureFlags.items()) {
            // Reading a non-boolean as bool would throw. With {"a": false, "b": "yes"} only a is
            // kept, and featureEnabled("b") later gives the default.
            if (on.is_boolean()) {
                value.featureFlags.insert(QString::fromStdString(name), on.get<bool>());
            }
        }
    }
    return value;
}

} // namespace qm
