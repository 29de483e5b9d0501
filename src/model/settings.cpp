/*
 * Converts settings between the typed struct and JSON, and settles feature flags against their
 * defaults. Both directions walk the one table in fields(), whose member pointers tell which JSON
 * type a key needs. Reading goes in two steps: assignIfTyped copies values of the right type over
 * a starting point, then keepInRange repairs numbers and clock times. normaliseSettings starts
 * from the defaults and mergeSettings from existing settings; neither reports a bad value to its
 * caller.
 */
#include "model/settings.h"

#include "model/time.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

namespace qm {

namespace {

using Member =
    std::variant<double Settings::*, std::string Settings::*, bool Settings::*, Json Settings::*>;

// The variant's alternative records the member's type, which is how one list can hold numbers,
// texts, switches and the flags object.
struct Field {
    const char* key;
    Member member;
};

// One row per key, in the order the settings table lists them; every
// conversion below walks this list so a new key needs only one line here.
const std::vector<Field>& fields() {
    // Built once, on the first call. A key left out of this list is neither read from JSON nor
    // written to it.
    static const std::vector<Field> all = {
        {"blockMinutesLow", &Settings::blockMinutesLow},
        {"blockMinutesMedium", &Settings::blockMinutesMedium},
        {"blockMinutesHigh", &Settings::blockMinutesHigh},
        {"extendMinutes", &Settings::extendMinutes},
        {"blockCapMinutes", &Settings::blockCapMinutes},
        {"wrapUpMinutes", &Settings::wrapUpMinutes},
        {"starterMinutes", &Settings::starterMinutes},
        {"minWorkMinutes", &Settings::minWorkMinutes},
        {"breakMinutes", &Settings::breakMinutes},
        {"sessionMinutes", &Settings::sessionMinutes},
        {"sessionGapMinutes", &Settings::sessionGapMinutes},
        {"quickTasksMinutes", &Settings::quickTasksMinutes},
        {"taskNudgeDays", &Settings::taskNudgeDays},
        {"workStart", &Settings::workStart},
        {"workEnd", &Settings::workEnd},
        {"lunchEnabled", &Settings::lunchEnabled},
        {"lunchStart", &Settings::lunchStart},
        {"lunchMinutes", &Settings::lunchMinutes},
        {"focusProjectsPerDay", &Settings::focusProjectsPerDay},
        {"showTimerNumbers", &Settings::showTimerNumbers},
        {"soundsEnabled", &Settings::soundsEnabled},
        {"soundVolume", &Settings::soundVolume},
        {"mascotEnabled", &Settings::mascotEnabled},
        {"focusSound", &Settings::focusSound},
        {"focusSoundKind", &Settings::focusSoundKind},
        {"focusSoundVolume", &Settings::focusSoundVolume},
        {"notificationsEnabled", &Settings::notificationsEnabled},
        {"motion", &Settings::motion},
        {"theme", &Settings::theme},
        {"hotkeyCapture", &Settings::hotkeyCapture},
        {"hotkeyStartPause", &Settings::hotkeyStartPause},
        {"openMiniTimerOnStart", &Settings::openMiniTimerOnStart},
        {"closeToTaskbar", &Settings::closeToTaskbar},
        {"awayThresholdMinutes", &Settings::awayThresholdMinutes},
        {"onboardingDone", &Settings::onboardingDone},
        {"featureFlags", &Settings::featureFlags},
        {"locale", &Settings::locale},
    };
    return all;
}

// Both ends are allowed values, and lo must not exceed hi, as std::clamp requires.
struct NumberRange {
    double Settings::*member;
    double lo;
    double hi;
};

// The ranges the Settings screen offers; keys it does not show get bounds that
// keep the planner and the timer counting sensibly. A stored number outside is
// pulled to the nearest end.
const std::vector<NumberRange>& numberRanges() {
    static const std::vector<NumberRange> all = {
        {&Settings::blockMinutesLow, 5, 180},   {&Settings::blockMinutesMedium, 5, 180},
        {&Settings::blockMinutesHigh, 5, 180},  {&Settings::extendMinutes, 1, 60},
        {&Settings::blockCapMinutes, 10, 240},  {&Settings::wrapUpMinutes, 0, 10},
        {&Settings::starterMinutes, 1, 15},     {&Settings::minWorkMinutes, 1, 180},
        {&Settings::breakMinutes, 1, 60},       {&Settings::sessionMinutes, 10, 720},
        {&Settings::sessionGapMinutes, 5, 240}, {&Settings::quickTasksMinutes, 10, 60},
        {&Settings::taskNudgeDays, 1, 365},     {&Settings::lunchMinutes, 10, 120},
        {&Settings::focusProjectsPerDay, 1, 3}, {&Settings::soundVolume, 0, 1},
        {&Settings::focusSoundVolume, 0.05, 1}, {&Settings::awayThresholdMinutes, 1, 24 * 60},
    };
    return all;
}

constexpr std::string Settings::*clockFields[] = {&Settings::workStart, &Settings::workEnd,
                                                  &Settings::lunchStart};

// Uses the parser as the test and drops its result, so a text accepted here is one parseClockTime
// can read. Exceptions other than ParseError pass through.
bool isClockTime(const std::string& text) {
    try {
        parseClockTime(text);
        return true;
    } catch (const ParseError&) {
        return false;
    }
}

// Numbers outside their range are clamped, texts that are not clock times fall
// back to the default, as a value of the wrong type does.
void keepInRange(Settings& s) {
    const Settings& defaults = settingsDefaults();
    for (const NumberRange& r : numberRanges()) {
        double& v = s.*r.member;
        // Finiteness is tested first, because std::clamp would hand a NaN back unchanged. A
        // blockMinutesLow of 500 becomes 180 and 2 becomes 5, while NaN or infinity takes the
        // default.
        v = std::isfinite(v) ? std::clamp(v, r.lo, r.hi) : defaults.*r.member;
    }
    // Rounded after clamping: 2.5 becomes 3, and the whole-number ends 1 and 3 keep the result in
    // range.
    s.focusProjectsPerDay = std::round(s.focusProjectsPerDay);
    for (const auto member : clockFields) {
        if (!isClockTime(s.*member)) {
            s.*member = defaults.*member;
        }
    }
}

// Copies `value` into the field when its JSON type matches the field's type;
// anything else leaves the field as it was.
void assignIfTyped(Settings& s, const Member& member, const Json& value) {
    // The lambda is compiled once per member type, so each branch sees only the type it handles.
    // s.*ptr yields a reference, which must be stripped before is_same_v can match.
    std::visit(
        [&](auto ptr) {
            using T = std::remove_reference_t<decltype(s.*ptr)>;
            if constexpr (std::is_same_v<T, double>) {
                if (value.is_number()) {
                    s.*ptr = value.get<double>();
                }
            } else if constexpr (std::is_same_v<T, std::string>) {
                if (value.is_string()) {
                    s.*ptr = value.get<std::string>();
                }
            } else if constexpr (std::is_same_v<T, bool>) {
                if (value.is_boolean()) {
                    s.*ptr = value.get<bool>();
                }
            } else {
                // The object replaces the old one as a whole; its keys are not merged.
                if (value.is_object()) {
                    s.*ptr = value;
                }
            }
        },
        member);
}

// Stored rows hold "25", not "25.0", so whole numbers go out as integers.
Json numberJson(double v) {
    // The bound lies just under 2^53, about 9.007e15, up to which a double holds every whole
    // number exactly, and it keeps the cast within 64 bits. So 25.0 goes out as 25 and 0.5 stays a
    // fraction.
    if (std::isfinite(v) && std::trunc(v) == v && std::fabs(v) < 9.0e15) {
        return static_cast<std::int64_t>(v);
    }
    return v;
}

Json fieldJson(const Settings& s, const Member& member) {
    return std::visit(
        [&](auto ptr) -> Json {
            using T = std::remove_cvref_t<decltype(s.*ptr)>;
            if constexpr (std::is_same_v<T, double>) {
                return numberJson(s.*ptr);
            } else {
                return s.*ptr;
            }
        },
        member);
}

// Gives a pointer into the defaults table, or null for a name not listed there.
const FeatureFlagDefault* findFlag(const std::string& name) {
    for (const auto& flag : featureFlagDefaults) {
        if (name == flag.name) {
            return &flag;
        }
    }
    return nullptr;
}

} // namespace

const Settings& settingsDefaults() {
    static const Settings defaults{};
    return defaults;
}

const std::vector<std::string>& settingsKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const Field& f : fields()) {
            out.emplace_back(f.key);
        }
        return out;
    }();
    return keys;
}

Settings normaliseSettings(const Json& stored) {
    Settings out = settingsDefaults();
    // Makes sure the flags are an object even when none are stored, whatever the struct's own
    // default is.
    out.featureFlags = Json::object();
    if (!stored.is_object()) {
        return out;
    }
    for (const Field& f : fields()) {
        const auto it = stored.find(f.key);
        // A missing key keeps the default, and so does a stored null, which matches no field type.
        if (it != stored.end()) {
            assignIfTyped(out, f.member, *it);
        }
    }
    keepInRange(out);
    return out;
}

Json settingsToJson(const Settings& s) {
    Json out = Json::object();
    for (const Field& f : fields()) {
        out[f.key] = fieldJson(s, f.member);
    }
    return out;
}

// Here a key that is absent or of the wrong type keeps base's value. A text that is not a clock
// time takes the default instead, as keepInRange knows nothing of base.
Settings mergeSettings(const Settings& base, const Json& patch) {
    Settings out = base;
    if (!patch.is_object()) {
        return out;
    }
    for (const Field& f : fields()) {
        const auto it = patch.find(f.key);
        if (it != patch.end()) {
            assignIfTyped(out, f.member, *it);
        }
    }
    keepInRange(out);
    return out;
}

double blockMinutesFor(const std::string& energy, const Settings& s) {
    if (energy == "low") {
        return s.blockMinutesLow;
    }
    if (energy == "high") {
        return s.blockMinutesHigh;
    }
    // An energy text from a damaged row should still plan something sensible.
    return s.blockMinutesMedium;
}

// A stored boolean wins, even for a flag the table does not list. Without one the table's default
// counts, and an unknown flag is off.
bool isFeatureEnabled(const std::string& flag, const Json& flags) {
    if (flags.is_object()) {
        const auto it = flags.find(flag);
        if (it != flags.end() && it->is_boolean()) {
            return it->get<bool>();
        }
    }
    const FeatureFlagDefault* known = findFlag(flag);
    return known != nullptr && known->enabled;
}

// Walks the table and not the stored object, so the result has a boolean for each known flag and
// drops unknown ones.
Json resolveFeatureFlags(const Json& flags) {
    Json out = Json::object();
    for (const auto& flag : featureFlagDefaults) {
        out[flag.name] = isFeatureEnabled(flag.name, flags);
    }
    return out;
}

} // namespace qm
