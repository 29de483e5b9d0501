#pragma once
// Day summaries and month figures turned into what the looking-back screens show.

#include "reporting/day_summary.h"
#include "reporting/month_progress.h"
#include "reporting/report_loaders.h"
#include "ui/review_types.h"

#include <QStringList>
#include <map>
#include <string>
#include <vector>

namespace qm {

QList<WinValue> winValues(const DaySummary& summary);
// Bars measured against the day's largest minutes (at least 1).
QList<ProjectFocusValue> projectFocusValues(const DaySummary& summary);
QList<KeptHabitValue> keptHabitValues(const DaySummary& summary);
// Bars measured against the listed days' largest focus minutes (at least 1).
QList<HistoryDayValue> historyDayValues(const std::vector<PlannedDay>& days);

// Every cell of the month's weeks from Monday; days after `today` are future.
QList<CalendarDayValue> calendarCells(const std::string& month,
                                      const std::map<std::string, DayProgress>& progress,
                                      const std::string& today);
MonthTotalsValue monthTotalsValue(const MonthTotals& totals);

// "December 2026".
QString monthTitle(const std::string& month);
// Abbreviated weekday names from Monday to Sunday.
QStringList weekdayHeader();
// "Today's wins", or "Wins for Monday 7 December"; a text that is no day is named as it is.
QString winsTitle(const std::string& day, bool isToday);

} // namespace qm
