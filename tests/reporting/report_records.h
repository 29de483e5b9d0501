/*
 * Builds plain in-memory records from a few arguments and leaves the other fields at their
 * defaults. Ids are derived from the arguments, so they are predictable, but equal arguments give
 * equal ids.
 */
#pragma once
// Small records for the statistics tests, with only what a case is about set.

#include "model/records.h"

#include <optional>
#include <string>

namespace qm::test {

// Two blocks with the same status and minutes share an id, such as b-done-25, so they need new ids
// before they are stored together. Missing minutes show as -1 in the id.
inline Block workBlock(const std::string& status, std::optional<std::int64_t> minutes,
                       std::optional<std::string> projectId = std::nullopt,
                       const std::string& planId = "plan") {
    Block b;
    b.id = "b-" + status + "-" + std::to_string(minutes.value_or(-1));
    b.dayPlanId = planId;
    b.kind = "work";
    b.status = status;
    b.actualMinutes = minutes;
    b.projectId = std::move(projectId);
    return b;
}

inline Block otherBlock(const std::string& kind, const std::string& status, std::int64_t minutes,
                        const std::string& planId = "plan") {
    Block b = workBlock(status, minutes, std::nullopt, planId);
    b.kind = kind;
    return b;
}

// Works on a copy, so a block variable passed in stays live.
inline Block deleted(Block b) {
    b.deletedAt = 1;
    return b;
}

inline Project project(const std::string& id, const std::string& name) {
    Project p;
    p.id = id;
    p.name = name;
    p.colour = "#" + name;
    p.icon = "icon-" + name;
    return p;
}

inline Habit habit(const std::string& id, const std::string& name) {
    Habit h;
    h.id = id;
    h.name = name;
    h.icon = "icon-" + name;
    return h;
}

// The result is part of the id, so a full and a skipped log of one habit on one day stay distinct.
inline HabitLog habitLog(const std::string& habitId, const std::string& date,
                         const std::string& result) {
    HabitLog l;
    l.id = habitId + "-" + date + "-" + result;
    l.habitId = habitId;
    l.date = date;
    l.result = result;
    return l;
}

inline EventRecord event(const std::string& type) {
    EventRecord e;
    e.id = "e-" + type;
    e.type = type;
    return e;
}

} // namespace qm::test
