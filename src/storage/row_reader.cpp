/*
 * Turns loosely typed SQL rows into the program's records. A column is looked up by name,
 * converted by a reader for the wanted type, and placed in a record by one function per record
 * type. SQLite may hand back a number as text or the other way round, so the readers convert
 * between types where they can. A missing column, a NULL and an unusable value end up alike, as an
 * empty optional or as a plain default. Numbers used for planning are also clamped to fixed limits
 * on the way in.
 */
#include "storage/row_reader.h"

#include "model/bounded_numbers.h"

#include <charconv>
#include <cmath>

namespace qm::rows {

namespace {

// Returns a pointer into the row, so it is valid only while the row lives. A NULL column is found,
// but matches none of the types the readers try.
const SqlValue* find(const SqlRow& row, const std::string& column) {
    const auto it = row.find(column);
    return it == row.end() ? nullptr : &it->second;
}

// The limit lies just below 2^63, about 9.22e18, so the rounded value fits. Halves round away from
// zero: 2.5 gives 3 and -2.5 gives -3. The finite check is needed because parseNumber also accepts
// "inf" and "nan".
std::optional<std::int64_t> wholeNumber(double d) {
    // Beyond the 64-bit range there is no whole number to round to.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(std::llround(d));
}

std::optional<double> parseNumber(const std::string& s) {
    double d = 0;
    const auto* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, d);
    // The whole text has to be used up: "12" and "1e3" pass, while "12px" stops at the p and is
    // refused, as is a leading space or plus sign.
    if (ec != std::errc() || ptr != end || s.empty()) {
        return std::nullopt;
    }
    return d;
}

// Damaged numbers are pulled into the range the planning rules can count with.
std::int64_t bounded(const SqlRow& row, const std::string& column, std::int64_t lo,
                     std::int64_t hi) {
    // A missing or unreadable value becomes 0 before the limits are applied.
    return clampTo(integer(row, column), lo, hi);
}

std::optional<std::int64_t> optionalBounded(const SqlRow& row, const std::string& column,
                                            std::int64_t lo, std::int64_t hi) {
    const auto v = optionalInteger(row, column);
    // An absent value stays absent and is not turned into one of the limits.
    return v ? std::optional(clampTo(*v, lo, hi)) : std::nullopt;
}

std::int64_t sortOrder(const SqlRow& row) {
    return bounded(row, "sort_order", -maxStoredSortOrder, maxStoredSortOrder);
}

std::optional<std::int64_t> optionalInstant(const SqlRow& row, const std::string& column) {
    return optionalBounded(row, column, minStoredInstant, maxStoredInstant);
}

} // namespace

std::string text(const SqlRow& row, const std::string& column) {
    // Absent and empty text look the same here; callers that must tell them apart use
    // optionalText.
    return optionalText(row, column).value_or("");
}

std::optional<std::string> optionalText(const SqlRow& row, const std::string& column) {
    const SqlValue* v = find(row, column);
    if (!v) {
        return std::nullopt;
    }
    if (const auto* s = std::get_if<std::string>(v)) {
        return *s;
    }
    if (const auto* n = std::get_if<std::int64_t>(v)) {
        return std::to_string(*n);
    }
    if (const auto* d = std::get_if<double>(v)) {
        // The JSON writer keeps the number short: 1.5 becomes "1.5", where std::to_string would
        // give "1.500000".
        return Json(*d).dump();
    }
    return std::nullopt;
}

std::int64_t integer(const SqlRow& row, const std::string& column) {
    return optionalInteger(row, column).value_or(0);
}

// Fractions are rounded, and text is read as a number first, so "2.6" gives 3. Text that is no
// number gives nothing, which integer() then turns into 0.
std::optional<std::int64_t> optionalInteger(const SqlRow& row, const std::string& column) {
    const SqlValue* v = find(row, column);
    if (!v) {
        return std::nullopt;
    }
    if (const auto* n = std::get_if<std::int64_t>(v)) {
        return *n;
    }
    if (const auto* d = std::get_if<double>(v)) {
        return wholeNumber(*d);
    }
    if (const auto* s = std::get_if<std::string>(v)) {
        if (const auto d = parseNumber(*s)) {
            return wholeNumber(*d);
        }
    }
    return std::nullopt;
}

double real(const SqlRow& row, const std::string& column) {
    const SqlValue* v = find(row, column);
    if (!v) {
        return 0;
    }
    if (const auto* d = std::get_if<double>(v)) {
        return *d;
    }
    if (const auto* n = std::get_if<std::int64_t>(v)) {
        return static_cast<double>(*n);
    }
    if (const auto* s = std::get_if<std::string>(v)) {
        return parseNumber(*s).value_or(0);
    }
    return 0;
}

// Only the value one counts as true, as 1, 1.0 or the exact text "1"; 2 and "true" both read as
// false.
bool boolean(const SqlRow& row, const std::string& column) {
    const SqlValue* v = find(row, column);
    if (!v) {
        return false;
    }
    if (const auto* n = std::get_if<std::int64_t>(v)) {
        return *n == 1;
    }
    if (const auto* d = std::get_if<double>(v)) {
        return *d == 1.0;
    }
    if (const auto* s = std::get_if<std::string>(v)) {
        return *s == "1";
    }
    return false;
}

// Falls back when the column holds no text or the text does not parse. Valid JSON of another kind
// than expected is returned as it is, so callers have to check the kind themselves.
Json json(const SqlRow& row, const std::string& column, const Json& fallback) {
    const SqlValue* v = find(row, column);
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    if (!s) {
        return fallback;
    }
    Json parsed = Json::parse(*s, nullptr, /*allow_exceptions=*/false);
    return parsed.is_discarded() ? fallback : parsed;
}

namespace {

// The four columns every table but the event log begins with.
template <typename Record> Record withCommonColumns(const SqlRow& row) {
    Record record;
    record.id = text(row, "id");
    record.createdAt = integer(row, "created_at");
    record.updatedAt = integer(row, "updated_at");
    // Kept optional, because an empty value is what marks a live row.
    record.deletedAt = optionalInteger(row, "deleted_at");
    return record;
}

} // namespace

Project project(const SqlRow& row) {
    auto p = withCommonColumns<Project>(row);
    p.name = text(row, "name");
    p.colour = text(row, "colour");
    p.icon = text(row, "icon");
    p.nextStep = text(row, "next_step");
    p.status = text(row, "status");
    // A missing weight reads as 0, not as the table's default of 1.
    p.rotationWeight = real(row, "rotation_weight");
    p.sortOrder = sortOrder(row);
    return p;
}

Task task(const SqlRow& row) {
    auto t = withCommonColumns<Task>(row);
    t.projectId = optionalText(row, "project_id");
    t.title = text(row, "title");
    t.done = boolean(row, "done");
    t.doneAt = optionalInteger(row, "done_at");
    t.urgency = text(row, "urgency");
    // A missing or NULL column has come back as "" here, and gets the same default as the table
    // gives. Size below is handled the same way.
    if (t.urgency.empty()) {
        t.urgency = "soon";
    }
    t.dueDate = optionalText(row, "due_date");
    t.size = text(row, "size");
    if (t.size.empty()) {
        t.size = "quick";
    }
    t.sortOrder = sortOrder(row);
    return t;
}

Habit habit(const SqlRow& row) {
    auto h = withCommonColumns<Habit>(row);
    h.name = text(row, "name");
    h.anchor = text(row, "anchor");
    h.fullVersion = text(row, "full_version");
    h.tinyVersion = text(row, "tiny_version");
    h.type = text(row, "type");
    h.fixedTime = optionalText(row, "fixed_time");
    h.defaultMinutes = bounded(row, "default_minutes", 0, maxStoredBlockMinutes);
    h.category = text(row, "category");
    h.icon = text(row, "icon");
    h.active = boolean(row, "active");
    return h;
}

HabitLog habitLog(const SqlRow& row) {
    auto l = withCommonColumns<HabitLog>(row);
    l.habitId = text(row, "habit_id");
    l.date = text(row, "date");
    l.result = text(row, "result");
    return l;
}

DayPlan dayPlan(const SqlRow& row) {
    auto p = withCommonColumns<DayPlan>(row);
    p.date = text(row, "date");
    p.energyLevel = text(row, "energy_level");
    // Only strings in an array are kept: ["a", 3, "b"] gives a and b, and any other JSON gives an
    // empty list.
    const Json ids = json(row, "focus_project_ids", Json::array());
    if (ids.is_array()) {
        for (const auto& id : ids) {
            if (id.is_string()) {
                p.focusProjectIds.push_back(id.get<std::string>());
            }
        }
    }
    p.reflection = text(row, "reflection");
    // Empty when no session start is stored, which keeps that apart from a start at time 0.
    p.sessionStartedAt = optionalInstant(row, "session_started_at");
    p.sessionMinutes = optionalBounded(row, "session_minutes", 0, maxStoredBlockMinutes);
    return p;
}

Block block(const SqlRow& row) {
    auto b = withCommonColumns<Block>(row);
    b.dayPlanId = text(row, "day_plan_id");
    b.kind = text(row, "kind");
    b.projectId = optionalText(row, "project_id");
    b.habitId = optionalText(row, "habit_id");
    b.label = text(row, "label");
    b.anchored = boolean(row, "anchored");
    // The planned start is always a number, so a damaged one reads as 0 before clamping. The
    // actual times below stay empty until they are recorded.
    b.plannedStart = bounded(row, "planned_start", minStoredInstant, maxStoredInstant);
    b.plannedMinutes = bounded(row, "planned_minutes", 0, maxStoredBlockMinutes);
    b.sortOrder = sortOrder(row);
    b.actualStart = optionalInstant(row, "actual_start");
    b.actualEnd = optionalInstant(row, "actual_end");
    b.actualMinutes = optionalBounded(row, "actual_minutes", 0, maxStoredBlockMinutes);
    b.status = text(row, "status");
    b.taskId = optionalText(row, "task_id");
    return b;
}

ParkingItem parkingItem(const SqlRow& row) {
    auto p = withCommonColumns<ParkingItem>(row);
    p.text = text(row, "text");
    p.projectId = optionalText(row, "project_id");
    p.status = text(row, "status");
    return p;
}

// Does not use withCommonColumns: of the common columns, only the id is read.
EventRecord event(const SqlRow& row) {
    EventRecord e;
    e.id = text(row, "id");
    e.type = text(row, "type");
    // Readers index the payload by name, so anything but an object falls back too.
    e.payload = json(row, "payload", Json::object());
    if (!e.payload.is_object()) {
        e.payload = Json::object();
    }
    e.timestamp = integer(row, "timestamp");
    return e;
}

} // namespace qm::rows
