#include "reporting/export_records.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace qm {

namespace {

template <class T> Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

} // namespace

Json plainNumbers(Json value) {
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 2^63 is exactly representable; anything at or above it is not an int64.
        constexpr double limit = 9'223'372'036'854'775'808.0;
        if (std::isfinite(d) && std::trunc(d) == d && d >= -limit && d < limit) {
            return Json(static_cast<std::int64_t>(d));
        }
        return value;
    }
    if (value.is_structured()) {
        for (auto& item : value) {
            item = plainNumbers(std::move(item));
        }
    }
    return value;
}

Json exportJson(const Project& p) {
    return {{"id", p.id},
            {"createdAt", p.createdAt},
            {"updatedAt", p.updatedAt},
            {"deletedAt", orNull(p.deletedAt)},
            {"name", p.name},
            {"colour", p.colour},
            {"icon", p.icon},
            {"nextStep", p.nextStep},
            {"status", p.status},
            {"rotationWeight", plainNumbers(p.rotationWeight)},
            {"sortOrder", p.sortOrder}};
}

Json exportJson(const Task& t) {
    return {{"id", t.id},
            {"createdAt", t.createdAt},
            {"updatedAt", t.updatedAt},
            {"deletedAt", orNull(t.deletedAt)},
            {"projectId", orNull(t.projectId)},
            {"title", t.title},
            {"done", t.done},
            {"doneAt", orNull(t.doneAt)},
            {"urgency", t.urgency},
            {"dueDate", orNull(t.dueDate)},
            {"size", t.size},
            {"sortOrder", t.sortOrder}};
}

Json exportJson(const Habit& h) {
    return {{"id", h.id},
            {"createdAt", h.createdAt},
            {"updatedAt", h.updatedAt},
            {"deletedAt", orNull(h.deletedAt)},
            {"name", h.name},
            {"anchor", h.anchor},
            {"fullVersion", h.fullVersion},
            {"tinyVersion", h.tinyVersion},
            {"type", h.type},
            {"fixedTime", orNull(h.fixedTime)},
            {"defaultMinutes", h.defaultMinutes},
            {"category", h.category},
            {"icon", h.icon},
            {"active", h.active}};
}

Json exportJson(const HabitLog& l) {
    return {{"id", l.id},
            {"createdAt", l.createdAt},
            {"updatedAt", l.updatedAt},
            {"deletedAt", orNull(l.deletedAt)},
            {"habitId", l.habitId},
            {"date", l.date},
            {"result", l.result}};
}

Json exportJson(const DayPlan& p) {
    return {{"id", p.id},
            {"createdAt", p.createdAt},
            {"updatedAt", p.updatedAt},
            {"deletedAt", orNull(p.deletedAt)},
            {"date", p.date},
            {"energyLevel", p.energyLevel},
            {"focusProjectIds", p.focusProjectIds},
            {"reflection", p.reflection},
            {"sessionStartedAt", orNull(p.sessionStartedAt)},
            {"sessionMinutes", orNull(p.sessionMinutes)}};
}

Json exportJson(const Block& b) {
    return {{"id", b.id},
            {"createdAt", b.createdAt},
            {"updatedAt", b.updatedAt},
            {"deletedAt", orNull(b.deletedAt)},
            {"dayPlanId", b.dayPlanId},
            {"kind", b.kind},
            {"projectId", orNull(b.projectId)},
            {"habitId", orNull(b.habitId)},
            {"taskId", orNull(b.taskId)},
            {"label", b.label},
            {"anchored", b.anchored},
            {"plannedStart", b.plannedStart},
            {"plannedMinutes", b.plannedMinutes},
            {"sortOrder", b.sortOrder},
            {"actualStart", orNull(b.actualStart)},
            {"actualEnd", orNull(b.actualEnd)},
            {"actualMinutes", orNull(b.actualMinutes)},
            {"status", b.status}};
}

Json exportJson(const ParkingItem& i) {
    return {{"id", i.id},
            {"createdAt", i.createdAt},
            {"updatedAt", i.updatedAt},
            {"deletedAt", orNull(i.deletedAt)},
            {"text", i.text},
            {"projectId", orNull(i.projectId)},
            {"status", i.status}};
}

Json exportJson(const EventRecord& e) {
    return {{"id", e.id},
            {"type", e.type},
            {"payload", plainNumbers(e.payload)},
            {"timestamp", e.timestamp}};
}

std::string isoUtc(Instant t) {
    // Floor division, so instants before 1970 keep a positive millisecond part.
    Instant secs = t / 1000;
    Instant ms = t % 1000;
    if (ms < 0) {
        ms += 1000;
        --secs;
    }
    const auto time = static_cast<std::time_t>(secs);
    std::tm tm{};
    gmtime_r(&time, &tm);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(ms));
    return text;
}

} // namespace qm
