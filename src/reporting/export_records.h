#pragma once
// Records as the export writes them: camel-case field names in a fixed order,
// instants as numbers, booleans as true/false, absent values as null.

#include "model/records.h"

#include <string>

namespace qm {

Json exportJson(const Project& p);
Json exportJson(const Task& t);
Json exportJson(const Habit& h);
Json exportJson(const HabitLog& l);
Json exportJson(const DayPlan& p);
Json exportJson(const Block& b); // without its running timer
Json exportJson(const EventRecord& e);
Json exportJson(const ParkingItem& i);

// Whole-valued floating-point numbers as integers, all the way down, so 1.0 is
// written as 1 as every JSON reader writes it.
Json plainNumbers(Json value);

// 2025-03-14T09:30:05.123Z
std::string isoUtc(Instant t);

} // namespace qm
