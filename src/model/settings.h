#pragma once
// The typed settings record. Defaults live here, not in the database: a key
// gets a row only once something writes it.

#include "model/records.h"

#include <string>
#include <vector>

namespace qm {

struct Settings {
    double blockMinutesLow = 25;
    double blockMinutesMedium = 40;
    double blockMinutesHigh = 50;
    double extendMinutes = 15;
    double blockCapMinutes = 90;
    double wrapUpMinutes = 2;
    double starterMinutes = 5;
    double minWorkMinutes = 15;
    double breakMinutes = 5;
    double sessionMinutes = 120;
    double sessionGapMinutes = 30;
    double quickTasksMinutes = 25;
    double taskNudgeDays = 7;
    std::string workStart = "09:00";
    std::string workEnd = "17:30";
    bool lunchEnabled = true;
    std::string lunchStart = "12:30";
    double lunchMinutes = 45;
    double focusProjectsPerDay = 2;
    bool showTimerNumbers = true;
    bool soundsEnabled = true;
    double soundVolume = 0.5;
    bool mascotEnabled = true;
    bool focusSound = false;
    std::string focusSoundKind = "pink";
    double focusSoundVolume = 0.4;
    bool notificationsEnabled = true;
    std::string motion = "system";
    std::string theme = "system";
    std::string hotkeyCapture = "CommandOrControl+Shift+Space";
    std::string hotkeyStartPause = "CommandOrControl+Shift+P";
    bool openMiniTimerOnStart = false;
    bool closeToTaskbar = true;
    double awayThresholdMinutes = 10;
    bool onboardingDone = false;
    Json featureFlags = Json::object(); // flag name -> stored value, whatever its type
    std::string locale = "en";
    bool operator==(const Settings&) const = default;
};

// The flags in the order the Settings screen lists them, with their defaults.
struct FeatureFlagDefault {
    const char* name;
    bool enabled;
};
inline constexpr FeatureFlagDefault featureFlagDefaults[] = {
    {"awayDetection", true},
    {"parkingReviewAtTransitions", true},
    {"interestMeter", false},
    {"weeklyReview", false},
};

const Settings& settingsDefaults();
// Every key of the record, in the table's order.
const std::vector<std::string>& settingsKeys();

// `stored` is an object of key -> parsed value (null where the text did not parse).
// A value of the wrong type, a clock text that does not parse, or a number that
// is not finite falls back to the default; a number outside its range is
// clamped to the nearest end. Never fails.
Settings normaliseSettings(const Json& stored);
// The record as a JSON object, keys in the table's order.
Json settingsToJson(const Settings& s);
// The record with the patch's keys replaced; unknown keys and values of the
// wrong type are left out, and values are kept in range as normaliseSettings
// does, so memory never holds what a later load would read differently.
Settings mergeSettings(const Settings& base, const Json& patch);

double blockMinutesFor(const std::string& energy, const Settings& s);
bool isFeatureEnabled(const std::string& flag, const Json& flags);
Json resolveFeatureFlags(const Json& flags);

} // namespace qm
