#pragma once
// The title, icon and colour under which a block is shown everywhere.

#include "model/time.h"
#include "model/records.h"

#include <span>
#include <string>

namespace qm {

// What the caller has loaded; looked up by id, nothing else is assumed.
struct BlockDisplayContext {
    std::span<const Project> projects; // archived ones included
    std::span<const Habit> habits;
    std::span<const Task> tasks;
};

struct BlockDisplay {
    std::string title;
    std::string icon;
    // A literal "#RRGGBB" colour or a theme token such as "--qm-coral".
    std::string colour;
    bool operator==(const BlockDisplay&) const = default;
};

inline constexpr const char* taskBlockColour = "#7C6FE0";

BlockDisplay blockDisplay(const Block& block, const BlockDisplayContext& context,
                          const MessageLookup& t);

} // namespace qm
