#pragma once
// How the habit editor's form turns into a stored habit. Pure; the editor's bridge
// applies them and the screen shows a field error wherever one refuses.

#include "storage/habit_repository.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

inline constexpr double habitMinutesLo = 1;
inline constexpr double habitMinutesHi = 240;

// The form as typed. `minutes` and `fixedTime` stay text so a half-typed value can be
// told apart from a missing one.
struct HabitForm {
    std::string name;
    std::string anchor;
    std::string fullVersion;
    std::string tinyVersion;
    std::string type = "floating"; // floating | fixed
    std::string fixedTime = "20:00";
    std::string minutes = "10";
    std::string category = "other";
    std::string icon = "\U0001F331";
};

// The typed minutes rounded, halves up; an empty field counts as 1. Nothing when the
// text is not a number from 1 to 240.
std::optional<std::int64_t> habitFormMinutes(const std::string& text);

// The time of a pinned habit as HH:MM (a single-digit hour gains its zero); nothing
// when the text is empty or not a clock time.
std::optional<std::string> habitFormTime(const std::string& text);

// The trimmed name, else the trimmed full version, else `fallback`.
std::string habitFormName(const HabitForm& form, const std::string& fallback);

// What to store, or nothing while the minutes or (for a pinned habit) the time refuse.
std::optional<NewHabit> habitFromForm(const HabitForm& form, const std::string& fallbackName);

// Every field of `habit`, so an edit also clears the time of a habit that now floats.
HabitPatch habitPatchOf(const NewHabit& habit);

} // namespace qm
