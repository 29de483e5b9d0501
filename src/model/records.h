/*
 * Plain value types with no behaviour beyond comparison. The defaulted equality covers every
 * member, so two copies that differ only in updatedAt are unequal. Records point to each other by
 * id text alone, and nothing here checks that the target exists, that a text is one of those
 * listed beside it, or that a number is in range. An optional keeps "not set" apart from 0 or an
 * empty text.
 */
#pragma once
// The records one table row each becomes in memory. Enumerated columns stay as
// their stored texts ("active", "work", ...) so nothing is lost between the
// file, the export and the screens.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace qm {

using Instant = std::int64_t; // milliseconds since the Unix epoch
using Json = nlohmann::ordered_json;

struct Project {
    std::string id;
    Instant createdAt = 0;
    Instant updatedAt = 0;
    std::optional<Instant> deletedAt;
    std::string name;
    std::string colour;
    std::string icon;
    std::string nextStep;
    std::string status = "active"; // active | archived
    double rotationWeight = 1;
    std::int64_t sortOrder = 0;
    bool operator==(const Project&) const = default;
};

struct Task {
    std::string id;
    Instant createdAt = 0;
    Instant updatedAt = 0;
    std::optional<Instant> deletedAt;
    std::optional<std::string> projectId; // none marks a one-off task
    std::string title;
    bool done = false;
    std::optional<Instant> doneAt;
    std::string urgency = "soon"; // today | soon | later
    std::optional<std::string> dueDate;
    std::string size = "quick"; // quick | block
    std::int64_t sortOrder = 0;
    bool operator==(const Task&) const = default;
};

struct Habit {
    std::string id;
    Instant createdAt = 0;
    Instant updatedAt = 0;
    std::optional<Instant> deletedAt;
    std::string name;
    std::string anchor;
    std::string fullVersion;
    std::string tinyVersion;
    std::string type = "floating"; // fixed | floating
    std::optional<std::string> fixedTime;
    std::int64_t defaultMinutes = 0;
    std::string category = "other";
    std::string icon;
    bool active = true;
    bool operator==(const Habit&) const = default;
};

struct HabitLog {
    std::string id;
    Instant createdAt = 0;
    Instant updatedAt = 0;
    std::optional<Instant> deletedAt;
    std::string habitId;
    std::string date;
    // Has no default: a new log holds an empty text, which is none of the three, until the caller
    // sets it.
    std::string result; // full | tiny | skipped
    bool operator==(const HabitLog&) const = default;
};

struct DayPlan {
    std::string id;
    Instant createdAt = 0;
    Instant updatedAt = 0;
    std::optional<Instant> deletedAt;
    std::string date;
    std::string energyLevel = "medium"; // low | medium | high
    // Order counts in the comparison: the same ids in another order make two plans unequal.
    std::vector<std::string> focusProjectIds;
    std::string reflection;
    std::optional<Instant> sessionStartedAt;
    std::optional<std::int64_t> sessionMinutes;
    bool operator==(const DayPlan&) const = default;
};

struct Block {
    std::string id;
    Instant createdAt = 0;
    Instant updatedAt = 0;
    std::optional<Instant> deletedAt;
    std::string dayPlanId;
    std::string kind = "work"; // work | habit | break
    std::optional<std::string> projectId;
    std::optional<std::string> habitId;
    std::string label;
    bool anchored = false;
    Instant plannedStart = 0;
    // Counted in minutes beside a start in milliseconds: a block of 25 ends at plannedStart + 25 *
    // 60000, which is plannedStart + 1500000.
    std::int64_t plannedMinutes = 0;
    std::int64_t sortOrder = 0;
    // The three actual values start unset, so a length not yet recorded differs from a recorded
    // length of 0.
    std::optional<Instant> actualStart;
    std::optional<Instant> actualEnd;
    std::optional<std::int64_t> actualMinutes;
    std::string status = "planned"; // planned | active | done | skipped
    std::optional<std::string> taskId;
    bool operator==(const Block&) const = default;
};

struct ParkingItem {
    std::string id;
    Instant createdAt = 0;
    Instant updatedAt = 0;
    std::optional<Instant> deletedAt;
    std::string text;
    std::optional<std::string> projectId;
    std::string status = "open"; // open | moved | dismissed
    bool operator==(const ParkingItem&) const = default;
};

struct EventRecord {
    std::string id;
    std::string type;
    // Starts as {} and not as JSON null, so a record without details still holds an object. The
    // ordered type keeps its keys as they were inserted.
    Json payload = Json::object();
    Instant timestamp = 0;
    bool operator==(const EventRecord&) const = default;
};

} // namespace qm
