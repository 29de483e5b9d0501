/*
 * Writes records straight into a growing JSON text instead of building a JSON tree first. The
 * appendExportRecord overloads open a RecordText, which writes the opening brace, then the members
 * in call order, then the closing brace when it is destroyed at the end of the function. Nested
 * values go through the JSON library and are moved to the right depth by appendIndented, while
 * plainNumbers can turn whole floating-point values into integers beforehand. The separators
 * between records are left to the caller. isoUtc stands apart and formats an instant as UTC text.
 */
#include "reporting/export_records.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace qm {

// Recurses through arrays and objects and replaces each element in its own copy; object keys stay
// as they are. 3.0 becomes 3, 2.5 stays, and 1e300 stays a floating-point number because no int64
// can hold it.
Json plainNumbers(Json value) {
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 2^63 is exactly representable; anything at or above it is not an int64.
        constexpr double limit = 9'223'372'036'854'775'808.0;
        // The range has to be checked before the cast, which is undefined for values outside
        // int64. The lower bound is included because -2^63 is itself an int64.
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

// The dump's own line break is dropped rather than copied, so lineStart must begin with one. With
// a line break and six spaces, the member of {"a": 1} lands at eight spaces and its closing brace
// at six.
void appendIndented(std::string& out, const Json& value, const std::string& lineStart) {
    // Line breaks in a dump are only ever between members: inside strings they are escaped.
    const std::string text = value.dump(2, ' ', false, Json::error_handler_t::replace);
    std::size_t from = 0;
    for (std::size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', from)) {
        out.append(text, from, nl - from);
        out += lineStart;
        from = nl + 1;
    }
    out.append(text, from);
}

namespace {

// One record's members at the depth of an array element of the document.
class RecordText {
public:
    explicit RecordText(std::string& out) : out_(out) { out_ += '{'; }
    // The record's text is complete only once this object is gone, so nothing else may be appended
    // to the same string while it lives.
    ~RecordText() { out_ += "\n    }"; }
    // A copy would write a second closing brace when destroyed.
    RecordText(const RecordText&) = delete;
    RecordText& operator=(const RecordText&) = delete;

    RecordText& operator()(const char* name, const std::string& value) {
        key(name);
        text(value);
        return *this;
    }
    RecordText& operator()(const char* name, const std::optional<std::string>& value) {
        key(name);
        value ? text(*value) : null();
        return *this;
    }
    RecordText& operator()(const char* name, std::int64_t value) {
        key(name);
        number(value);
        return *this;
    }
    RecordText& operator()(const char* name, const std::optional<std::int64_t>& value) {
        key(name);
        value ? number(*value) : null();
        return *this;
    }
    // A string literal passed as the value would land here, because pointer to bool is preferred
    // over the conversion to std::string. Pass a std::string for text.
    RecordText& operator()(const char* name, bool value) {
        key(name);
        out_ += value ? "true" : "false";
        return *this;
    }
    // Going through the JSON library writes 2.0 as 2 and a NaN or infinity as null, so the
    // document stays valid JSON.
    RecordText& operator()(const char* name, double value) {
        key(name);
        out_ += plainNumbers(Json(value)).dump();
        return *this;
    }
    RecordText& operator()(const char* name, const Json& value) {
        key(name);
        appendIndented(out_, value, "\n      ");
        return *this;
    }

private:
    // The name is written without escaping, so it must be a plain literal. The comma goes in front
    // of every member but the first, which leaves none trailing before the closing brace.
    void key(const char* name) {
        out_ += first_ ? "\n      \"" : ",\n      \"";
        first_ = false;
        out_ += name;
        out_ += "\": ";
    }
    void null() { out_ += "null"; }
    void number(std::int64_t value) {
        // The longest int64, -9223372036854775808, takes 20 characters, so the conversion cannot
        // run out of room. to_chars adds no terminator, hence the append up to its end pointer.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out_.append(digits, end);
    }
    // Ids, day keys and most names need no escaping; anything else is escaped
    // exactly as the JSON library does it.
    void text(const std::string& value) {
        const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
            // Without the unsigned cast, bytes of multi-byte UTF-8 characters could compare as
            // negative where char is signed.
            const auto u = static_cast<unsigned char>(c);
            return u >= 0x20 && u < 0x7F && c != '"' && c != '\\';
        });
        if (plain) {
            out_ += '"';
            out_ += value;
            out_ += '"';
        } else {
            // Invalid UTF-8 is replaced here instead of throwing, so one damaged name cannot stop
            // the export.
            out_ += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
        }
    }

    std::string& out_;
    bool first_ = true;
};

// Hands back the same writer, so the caller's chain goes on behind these four members.
template <class Record> RecordText& common(RecordText& r, const Record& record) {
    return r("id", record.id)("createdAt", record.createdAt)("updatedAt", record.updatedAt)(
        "deletedAt", record.deletedAt);
}

} // namespace

void appendExportRecord(std::string& out, const Project& p) {
    RecordText r(out);
    common(r, p)("name", p.name)("colour", p.colour)("icon", p.icon)("nextStep", p.nextStep)(
        "status", p.status)("rotationWeight", p.rotationWeight)("sortOrder", p.sortOrder);
}

void appendExportRecord(std::string& out, const Task& t) {
    RecordText r(out);
    common(r, t)("projectId", t.projectId)("title", t.title)("done", t.done)("doneAt", t.doneAt)(
        "urgency", t.urgency)("dueDate", t.dueDate)("size", t.size)("sortOrder", t.sortOrder);
}

void appendExportRecord(std::string& out, const Habit& h) {
    RecordText r(out);
    common(r, h)("name", h.name)("anchor", h.anchor)("fullVersion", h.fullVersion)(
        "tinyVersion", h.tinyVersion)("type", h.type)("fixedTime", h.fixedTime)(
        "defaultMinutes", h.defaultMinutes)("category", h.category)("icon", h.icon)("active",
                                                                                    h.active);
}

void appendExportRecord(std::string& out, const HabitLog& l) {
    RecordText r(out);
    common(r, l)("habitId", l.habitId)("date", l.date)("result", l.result);
}

void appendExportRecord(std::string& out, const DayPlan& p) {
    RecordText r(out);
    common(r, p)("date", p.date)("energyLevel", p.energyLevel)(
        "focusProjectIds", Json(p.focusProjectIds))("reflection", p.reflection)(
        "sessionStartedAt", p.sessionStartedAt)("sessionMinutes", p.sessionMinutes);
}

void appendExportRecord(std::string& out, const Block& b) {
    RecordText r(out);
    common(r, b)("dayPlanId", b.dayPlanId)("kind", b.kind)("projectId", b.projectId)(
        "habitId", b.habitId)("taskId", b.taskId)("label", b.label)("anchored", b.anchored)(
        "plannedStart", b.plannedStart)("plannedMinutes", b.plannedMinutes)(
        "sortOrder", b.sortOrder)("actualStart", b.actualStart)("actualEnd", b.actualEnd)(
        "actualMinutes", b.actualMinutes)("status", b.status);
}

void appendExportRecord(std::string& out, const ParkingItem& i) {
    RecordText r(out);
    common(r, i)("text", i.text)("projectId", i.projectId)("status", i.status);
}

// Events skip common() because their single time is the timestamp. The payload is free-form JSON,
// so its numbers are normalised at every depth before it is written.
void appendExportRecord(std::string& out, const EventRecord& e) {
    RecordText r(out);
    r("id", e.id)("type", e.type)("payload", plainNumbers(e.payload))("timestamp", e.timestamp);
}

std::string isoUtc(Instant t) {
    // Floor division, so instants before 1970 keep a positive millisecond part.
    Instant secs = t / 1000;
    Instant ms = t % 1000;
    // Division truncates toward zero, so t = -1 gives second 0 and millisecond -1. The correction
    // makes that second -1 and millisecond 999, which prints as 1969-12-31T23:59:59.999Z.
    if (ms < 0) {
        ms += 1000;
        --secs;
    }
    const auto time = static_cast<std::time_t>(secs);
    std::tm tm{};
    gmtime_r(&time, &tm);
    char text[80];
    // tm counts years from 1900 and months from 0, hence the two additions.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(ms));
    return text;
}

} // namespace qm
