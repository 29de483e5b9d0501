#pragma once
// The starter habits offered as suggestions. Their texts live in the message
// catalogue under "library.<key>.name|anchor|full|tiny".

#include "model/time.h"
#include "model/records.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct HabitTemplate {
    std::string_view key;
    std::string_view type;      // floating | fixed
    std::string_view fixedTime; // HH:MM, empty when the habit floats
    int defaultMinutes = 0;
    std::string_view category;
    std::string_view icon;
};

inline constexpr std::array<HabitTemplate, 13> habitLibrary = {{
    {"meditation", "floating", "", 10, "mind", "\U0001F32C\uFE0F"},
    {"walk", "floating", "", 10, "movement", "\U0001F6B6"},
    {"stretch", "floating", "", 5, "body", "\U0001F9D8"},
    {"workout", "floating", "", 20, "movement", "\U0001F4AA"},
    {"nothing", "floating", "", 5, "mind", "\U0001F60C"},
    {"breathe", "floating", "", 2, "mind", "\U0001FAC1"},
    {"eyes", "floating", "", 2, "body", "\U0001F440"},
    {"outside", "floating", "", 5, "movement", "\U0001F324\uFE0F"},
    {"tidy", "floating", "", 5, "other", "\U0001F9F9"},
    {"hydration", "floating", "", 2, "body", "\U0001F4A7"},
    {"reading", "floating", "", 15, "learning", "\U0001F4D6"},
    {"journaling", "floating", "", 10, "reflection", "\u270D\uFE0F"},
    {"spiritual", "fixed", "20:00", 15, "spirit", "\U0001F56F\uFE0F"},
}};

// "library.<key>.<entry>", entry being name, anchor, full or tiny.
std::string libraryTextKey(const HabitTemplate& tmpl, std::string_view entry);

// The fields of a new habit from a template; id and timestamps are left for
// whoever stores it.
Habit habitFromTemplate(const HabitTemplate& tmpl, const MessageLookup& t);

// Templates whose name no live habit already has (case and surrounding blanks
// ignored), in library order.
std::vector<HabitTemplate> availableTemplates(const std::vector<Habit>& habits,
                                              const MessageLookup& t);

} // namespace qm
