#pragma once
// How each kind of settings control turns what the user did into a stored
// value, or into nothing, in which case the control shows the stored value
// again. Pure; the Settings screen's bridge applies them.

#include "model/records.h"

#include <optional>
#include <string>
#include <vector>

namespace qm {

struct MinutesRange {
    double lo = 0;
    double hi = 0;
};

// The keys edited as a minutes field, in screen order, with what each accepts.
struct MinutesSetting {
    const char* key;
    MinutesRange range;
};
const std::vector<MinutesSetting>& minutesSettings();
std::optional<MinutesRange> minutesRangeOf(const std::string& key);

// Typed text read as a number and rounded, halves up; an empty text reads as
// 0. Nothing when that is not a finite number within the range.
std::optional<double> readMinutesField(const std::string& text, MinutesRange range);

// The text when it is a whole clock time written HH:MM; a half-typed or
// impossible time ("9:3", "24:00") gives nothing.
std::optional<std::string> readTimeField(const std::string& text);

// The trimmed text when it differs from the stored one.
std::optional<std::string> readShortcutField(const std::string& text, const std::string& stored);

// A slider position on its grid: rounded to the step, kept within the ends.
double sliderValue(double raw, double lo, double hi, double step);

struct SliderSetting {
    const char* key;
    double lo;
    double hi;
    double step;
};
std::optional<SliderSetting> sliderSettingOf(const std::string& key);

// The allowed texts of a choice, in screen order; empty for other keys.
std::vector<std::string> choicesOf(const std::string& key);
// Only these keys are stored by a switch.
bool isSwitchSetting(const std::string& key);

// The stored flag map with one flag set; every other entry stays as stored.
Json featureFlagsWith(const Json& stored, const std::string& flag, bool enabled);

// A key press as a shortcut text ("CommandOrControl+Shift+K"), for the
// shortcut field's recorder. Only presses holding Control, Alt or Super and a
// key that has a name become one; anything else is typing, and so are the
// editing keys Control+A, C, V, X, Y and Z.
struct RecordedPress {
    bool control = false;
    bool meta = false;
    bool alt = false;
    bool shift = false;
    int key = 0; // a Qt::Key value
};
std::optional<std::string> recordAccelerator(const RecordedPress& press);

} // namespace qm
