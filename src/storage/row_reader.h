#pragma once
// Turning result rows into records. Every repository reads through here so the
// conversion rules (booleans, nulls, JSON fallbacks) live in one place.

#include "model/records.h"
#include "storage/sql_connection.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qm::rows {

// A missing column reads like NULL.
std::string text(const SqlRow& row, const std::string& column); // NULL -> ""
std::optional<std::string> optionalText(const SqlRow& row, const std::string& column);
std::int64_t integer(const SqlRow& row, const std::string& column); // NULL -> 0
std::optional<std::int64_t> optionalInteger(const SqlRow& row, const std::string& column);
double real(const SqlRow& row, const std::string& column);
// True only for the integer 1 or the text "1".
bool boolean(const SqlRow& row, const std::string& column);
// The column parsed as JSON, or the fallback when it is not text or does not parse.
Json json(const SqlRow& row, const std::string& column, const Json& fallback);

Project project(const SqlRow& row);
Task task(const SqlRow& row);
Habit habit(const SqlRow& row);
HabitLog habitLog(const SqlRow& row);
DayPlan dayPlan(const SqlRow& row);
Block block(const SqlRow& row);
ParkingItem parkingItem(const SqlRow& row);
EventRecord event(const SqlRow& row);

template <class Record>
std::vector<Record> all(const std::vector<SqlRow>& rows, Record (*read)(const SqlRow&)) {
    std::vector<Record> records;
    records.reserve(rows.size());
    for (const auto& row : rows) {
        records.push_back(read(row));
    }
    return records;
}

} // namespace qm::rows
