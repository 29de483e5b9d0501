#pragma once
// Records as the export writes them: camel-case field names in a fixed order,
// instants as numbers, booleans as true/false, absent values as null. Each is
// written straight into the text, as an element of a top-level array.

#include "model/records.h"

#include <string>

namespace qm {

void appendExportRecord(std::string& out, const Project& p);
void appendExportRecord(std::string& out, const Task& t);
void appendExportRecord(std::string& out, const Habit& h);
void appendExportRecord(std::string& out, const HabitLog& l);
void appendExportRecord(std::string& out, const DayPlan& p);
void appendExportRecord(std::string& out, const Block& b); // without its running timer
void appendExportRecord(std::string& out, const ParkingItem& i);
void appendExportRecord(std::string& out, const EventRecord& e);

// Appends the two-space dump of `value`, each of its line breaks followed by `lineStart`.
void appendIndented(std::string& out, const Json& value, const std::string& lineStart);

// Whole-valued floating-point numbers as integers, all the way down, so 1.0 is
// written as 1 as every JSON reader writes it.
Json plainNumbers(Json value);

// 2025-03-14T09:30:05.123Z
std::string isoUtc(Instant t);

} // namespace qm
