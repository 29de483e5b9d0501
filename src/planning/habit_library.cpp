/*
 * Turns the built-in habit templates into message keys, new habits and a list of suggestions.
 * Texts come from the caller's lookup, so which templates count as taken depends on the names it
 * returns.
 */
#include "planning/habit_library.h"

#include "model/unicode_text.h"

#include <algorithm>

namespace qm {

// The walk template with entry tiny gives library.walk.tiny.
std::string libraryTextKey(const HabitTemplate& tmpl, std::string_view entry) {
    std::string key = "library.";
    key += tmpl.key;
    key += '.';
    key += entry;
    return key;
}

Habit habitFromTemplate(const HabitTemplate& tmpl, const MessageLookup& t) {
    Habit h;
    h.name = t(libraryTextKey(tmpl, "name"), {});
    h.anchor = t(libraryTextKey(tmpl, "anchor"), {});
    h.fullVersion = t(libraryTextKey(tmpl, "full"), {});
    h.tinyVersion = t(libraryTextKey(tmpl, "tiny"), {});
    h.type = std::string(tmpl.type);
    // An empty time leaves fixedTime unset, rather than storing an empty string for a floating
    // habit.
    if (!tmpl.fixedTime.empty()) {
        h.fixedTime = std::string(tmpl.fixedTime);
    }
    h.defaultMinutes = tmpl.defaultMinutes;
    h.category = std::string(tmpl.category);
    h.icon = std::string(tmpl.icon);
    return h;
}

std::vector<HabitTemplate> availableTemplates(const std::vector<Habit>& habits,
                                              const MessageLookup& t) {
    std::vector<std::string> taken;
    for (const Habit& h : habits) {
        // A deleted habit does not hold back its template, which can be offered again.
        if (!h.deletedAt) {
            taken.push_back(lowerCase(trimBlanks(h.name)));
        }
    }
    std::vector<HabitTemplate> result;
    for (const HabitTemplate& tmpl : habitLibrary) {
        const std::string name = lowerCase(t(libraryTextKey(tmpl, "name"), {}));
        if (std::find(taken.begin(), taken.end(), name) == taken.end()) {
            result.push_back(tmpl);
        }
    }
    return result;
}

} // namespace qm
