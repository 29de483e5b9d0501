/*
 * Decides which setting keys and typed values are acceptable and brings values into the form that
 * gets stored. Lookups return nothing or an empty list for an unknown key, and the field readers
 * return nothing when there is nothing to store, so a caller can skip the update. No state is kept
 * beyond fixed tables. The last part turns a recorded key press into shortcut text, modifiers
 * first, then the key's name.
 */
#include "ui/settings_rules.h"

#include "model/time.h"
#include "model/unicode_text.h"

#include <Qt>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace qm {

const std::vector<MinutesSetting>& minutesSettings() {
    static const std::vector<MinutesSetting> all = {
        {"blockMinutesLow", {5, 180}},   {"blockMinutesMedium", {5, 180}},
        {"blockMinutesHigh", {5, 180}},  {"extendMinutes", {1, 60}},
        {"blockCapMinutes", {10, 240}},  {"wrapUpMinutes", {0, 10}},
        {"starterMinutes", {1, 15}},     {"quickTasksMinutes", {10, 60}},
        {"sessionGapMinutes", {5, 240}}, {"lunchMinutes", {10, 120}},
    };
    return all;
}

std::optional<MinutesRange> minutesRangeOf(const std::string& key) {
    for (const MinutesSetting& setting : minutesSettings()) {
        if (key == setting.key) {
            return setting.range;
        }
    }
    return std::nullopt;
}

// Blank text counts as 0, so it passes only where the range includes 0, as for "wrapUpMinutes";
// with a range from 5 it is refused.
std::optional<double> readMinutesField(const std::string& text, MinutesRange range) {
    std::string number = trimBlanks(text);
    double value = 0;
    if (!number.empty()) {
        // A sign is allowed as a number field allows it; from_chars takes only "-".
        if (number.front() == '+' && number.size() > 1 && number[1] != '-') {
            // "+5" becomes "5". "+-5" keeps its plus and is refused below; stripped, it would read
            // as -5.
            number.erase(0, 1);
        }
        const char* end = number.data() + number.size();
        const auto [stop, error] = std::from_chars(number.data(), end, value);
        if (error != std::errc() || stop != end) {
            return std::nullopt;
        }
    }
    // from_chars also reads "inf" and "nan", which must not reach the rounding.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const auto rounded = static_cast<double>(roundHalfUp(value));
    // Checked after rounding, so 180.4 counts as 180 and fits an upper limit of 180.
    if (rounded < range.lo || rounded > range.hi) {
        return std::nullopt;
    }
    return rounded;
}

std::optional<std::string> readTimeField(const std::string& text) {
    const bool shape = text.size() == 5 && text[2] == ':' &&
                       std::all_of(text.begin(), text.end(), [i = 0](char c) mutable {
                           // i is the character's position; position 2 passes because the colon
                           // there was checked above. "9:30" already fails on its length.
                           return i++ == 2 || (c >= '0' && c <= '9');
                       });
    if (!shape) {
        return std::nullopt;
    }
    try {
        // The shape lets any digits through, so the clock rules are left to parseClockTime, whose
        // ParseError becomes an empty result.
        parseClockTime(text);
    } catch (const ParseError&) {
        return std::nullopt;
    }
    return text;
}

// Nothing means there is no change to store. An empty text is a real result when a shortcut was
// stored before.
std::optional<std::string> readShortcutField(const std::string& text, const std::string& stored) {
    std::string trimmed = trimBlanks(text);
    if (trimmed == stored) {
        return std::nullopt;
    }
    return trimmed;
}

// Snaps to steps counted from lo, not from zero: 0.43 with lo 0.05 and step 0.05 is 7.6 steps,
// rounds to 8 and gives 0.45. The step must not be zero and lo must not exceed hi.
double sliderValue(double raw, double lo, double hi, double step) {
    if (!std::isfinite(raw)) {
        return lo;
    }
    const double steps = std::round((std::clamp(raw, lo, hi) - lo) / step);
    // Whole millionths, so 0.15 is stored as 0.15 and not 0.15000000000000002.
    const double snapped = std::round((lo + steps * step) * 1e6) / 1e6;
    // Rounding can pass hi when the range is no whole number of steps: 0 to 1 by 0.6 gives 1.2 at
    // the top, cut back to 1.
    return std::clamp(snapped, lo, hi);
}

std::optional<SliderSetting> sliderSettingOf(const std::string& key) {
    static const SliderSetting all[] = {
        {"soundVolume", 0, 1, 0.05},
        {"focusSoundVolume", 0.05, 1, 0.05},
    };
    for (const SliderSetting& setting : all) {
        if (key == setting.key) {
            return setting;
        }
    }
    return std::nullopt;
}

std::vector<std::string> choicesOf(const std::string& key) {
    if (key == "focusSoundKind") {
        return {"pink", "white"};
    }
    if (key == "motion" || key == "theme") {
        return {"system", key == "motion" ? "reduced" : "light", key == "motion" ? "full" : "dark"};
    }
    return {};
}

bool isSwitchSetting(const std::string& key) {
    static const char* const keys[] = {
        "showTimerNumbers", "openMiniTimerOnStart", "closeToTaskbar", "lunchEnabled",
        "soundsEnabled",    "focusSound",           "mascotEnabled",  "notificationsEnabled",
    };
    return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

Json featureFlagsWith(const Json& stored, const std::string& flag, bool enabled) {
    // Works on a copy and keeps the other flags; a stored value that is no object is replaced by
    // an empty one first.
    Json flags = stored.is_object() ? stored : Json::object();
    flags[flag] = enabled;
    return flags;
}

namespace {

// Relies on Qt's letter, digit and function key codes each running in sequence: Key_F1 + 11 gives
// "F12".
std::optional<std::string> keyName(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return std::string(1, static_cast<char>('A' + (key - Qt::Key_A)));
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return std::string(1, static_cast<char>('0' + (key - Qt::Key_0)));
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        std::string name = "F"; // appended, not "F" + ...: g++ 12 warns falsely on that
        name += std::to_string(key - Qt::Key_F1 + 1);
        return name;
    }
    struct Named {
        int key;
        const char* name;
    };
    // Names the global key grab understands.
    static const Named named[] = {
        {Qt::Key_Space, "Space"},
        {Qt::Key_Return, "Enter"},
        {Qt::Key_Enter, "Enter"},
        {Qt::Key_Up, "Up"},
        {Qt::Key_Down, "Down"},
        {Qt::Key_Left, "Left"},
        {Qt::Key_Right, "Right"},
        {Qt::Key_Home, "Home"},
        {Qt::Key_End, "End"},
        {Qt::Key_PageUp, "PageUp"},
        {Qt::Key_PageDown, "PageDown"},
        {Qt::Key_Delete, "Delete"},
        {Qt::Key_Backspace, "Backspace"},
        {Qt::Key_Plus, "Plus"},
        {Qt::Key_Minus, "Minus"},
    };
    for (const Named& n : named) {
        if (n.key == key) {
            return std::string(n.name);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> recordAccelerator(const RecordedPress& press) {
    // Shift alone is not enough, as Shift with a letter is ordinary typing.
    if (!press.control && !press.meta && !press.alt) {
        return std::nullopt;
    }
    // Control alone with these keeps editing the field (select all, copy, paste, undo).
    const bool controlOnly = press.control && !press.meta && !press.alt && !press.shift;
    // Any further modifier lifts this: Control+C is refused, Control+Shift+C is recorded.
    for (const int editing : {Qt::Key_A, Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Y, Qt::Key_Z}) {
        if (controlOnly && press.key == editing) {
            return std::nullopt;
        }
    }
    const std::optional<std::string> key = keyName(press.key);
    // A press of just a modifier ends here, since keyName has no names for modifier keys.
    if (!key) {
        return std::nullopt;
    }
    std::string text;
    const auto add = [&](bool held, const char* word) {
        if (held) {
            text += word;
            text += '+';
        }
    };
    add(press.control, "CommandOrControl");
    add(press.meta, "Command");
    add(press.alt, "Alt");
    add(press.shift, "Shift");
    return text + *key;
}

} // namespace qm
