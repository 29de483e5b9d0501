/*
 * Turns the typed habit form into a record to store, or into nothing when a field refuses.
 * habitFromForm is the centre: it runs the minutes and time checks first, and only when they pass
 * does it fill a NewHabit. habitPatchOf then spreads such a record into a patch for a habit that
 * is already stored.
 */
#include "ui/habit_form_rules.h"

#include "model/time.h"
#include "model/unicode_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace qm {

std::optional<std::int64_t> habitFormMinutes(const std::string& text) {
    std::string number = trimBlanks(text);
    if (number.empty()) {
        return 1;
    }
    // from_chars reads a minus but no leading plus, so "+15" loses its sign and gives 15, while
    // "+-5" keeps it and is refused.
    if (number.front() == '+' && number.size() > 1 && number[1] != '-') {
        number.erase(0, 1);
    }
    double value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    // Text after the number refuses, as in "10min". The range holds before rounding, so 12.5 gives
    // 13 but 240.4 is refused. isfinite catches "nan", which would pass both comparisons.
    if (error != std::errc() || stop != end || !std::isfinite(value) || value < habitMinutesLo ||
        value > habitMinutesHi) {
        return std::nullopt;
    }
    return std::max<std::int64_t>(1, roundHalfUp(value));
}

std::optional<std::string> habitFormTime(const std::string& text) {
    try {
        const ClockParts parts = parseClockTime(trimBlanks(text));
        char out[6];
        std::snprintf(out, sizeof out, "%02d:%02d", parts.h, parts.m);
        return std::string(out);
    } catch (const ParseError&) {
        return std::nullopt;
    }
}

std::string habitFormName(const HabitForm& form, const std::string& fallback) {
    for (const std::string* candidate : {&form.name, &form.fullVersion}) {
        std::string trimmed = trimBlanks(*candidate);
        if (!trimmed.empty()) {
            return trimmed;
        }
    }
    return fallback;
}

std::optional<NewHabit> habitFromForm(const HabitForm& form, const std::string& fallbackName) {
    const bool fixed = form.type == "fixed";
    const std::optional<std::int64_t> minutes = habitFormMinutes(form.minutes);
    // A floating habit's time text is never parsed, so leftovers there can't block saving and
    // fixedTime stays empty.
    const std::optional<std::string> time =
        fixed ? habitFormTime(form.fixedTime) : std::optional<std::string>();
    if (!minutes || (fixed && !time)) {
        return std::nullopt;
    }
    NewHabit habit;
    habit.name = habitFormName(form, fallbackName);
    habit.anchor = form.anchor;
    habit.fullVersion = form.fullVersion;
    habit.tinyVersion = form.tinyVersion;
    habit.type = fixed ? "fixed" : "floating";
    habit.fixedTime = time;
    habit.defaultMinutes = *minutes;
    habit.category = form.category;
    habit.icon = trimBlanks(form.icon);
    return habit;
}

// A field added to NewHabit needs its line here too, or edits leave it out.
HabitPatch habitPatchOf(const NewHabit& habit) {
    HabitPatch patch;
    patch.name = habit.name;
    patch.anchor = habit.anchor;
    patch.fullVersion = habit.fullVersion;
    patch.tinyVersion = habit.tinyVersion;
    patch.type = habit.type;
    patch.fixedTime = habit.fixedTime;
    patch.defaultMinutes = habit.defaultMinutes;
    patch.category = habit.category;
    patch.icon = habit.icon;
    return patch;
}

} // namespace qm
