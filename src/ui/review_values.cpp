/*
 * Turns the reporting library's summaries and month figures into the QML value types, with texts
 * already worded. The functions keep no state: each takes plain figures and returns a fresh value,
 * which the caller compares with the one on show. Bar lengths are relative to the largest entry in
 * the same list, so those functions go through their input twice. Counts above zero become phrases
 * for calendar labels and month pills, while zero counts are left out of the text.
 */
#include "ui/review_values.h"

#include "model/time.h"
#include "reporting/day_labels.h"
#include "ui/day_values.h"
#include "ui/messages.h"

#include <algorithm>

namespace qm {
namespace {

// Stays within 0 to 1 as long as `largest` really is the largest. With 30 of 120 it gives 0.25;
// when everything is zero the divisor becomes 1 and the result 0, not a division by zero.
double shareOf(std::int64_t part, std::int64_t largest) {
    return double(std::max<std::int64_t>(part, 0)) / double(std::max<std::int64_t>(largest, 1));
}

std::string lengthText(std::int64_t minutes) {
    return formatSessionLength(double(minutes), lookupText);
}

// The day's figures after its long date, each only when above zero.
QString calendarLabel(const std::string& date, const DayProgress* progress) {
    std::string label = formatDayLabel(date, DayLabelStyle::full);
    // Null stands for a day without figures; the label is then the date alone.
    if (!progress) {
        return toQString(label);
    }
    if (progress->focusMinutes > 0) {
        label += ", " + tr("calendar.focus", {{"length", lengthText(progress->focusMinutes)}});
    }
    if (progress->habitsKept > 0) {
        label += ", " + tr("calendar.habitsKept", {{"count", double(progress->habitsKept)}});
    }
    if (progress->tasksDone > 0) {
        label += ", " + tr("calendar.tasksDone", {{"count", double(progress->tasksDone)}});
    }
    return toQString(label);
}

} // namespace

QList<WinValue> winValues(const DaySummary& summary) {
    QList<WinValue> values;
    for (const Win& win : summary.wins) {
        MessageParams params;
        for (const auto& [name, number] : win.params) {
            // Message parameters take numbers as double, so each count is converted.
            params[name] = double(number);
        }
        values.append({toQString(win.key), toQString(tr(winMessageKey(win), params))});
    }
    return values;
}

QList<ProjectFocusValue> projectFocusValues(const DaySummary& summary) {
    // The first pass finds the scale and the second builds the rows: 50 and 25 minutes give shares
    // 1 and 0.5. An empty list skips both loops.
    std::int64_t largest = 0;
    for (const ProjectFocus& focus : summary.projects) {
        largest = std::max(largest, focus.minutes);
    }
    QList<ProjectFocusValue> values;
    for (const ProjectFocus& focus : summary.projects) {
        values.append({toQString(focus.projectId), toQString(focus.name), toQString(focus.icon),
                       toQString(focus.colour), int(focus.blocks), int(focus.minutes),
                       shareOf(focus.minutes, largest)});
    }
    return values;
}

QList<KeptHabitValue> keptHabitValues(const DaySummary& summary) {
    QList<KeptHabitValue> values;
    for (const KeptHabit& habit : summary.habitsKept) {
        // Only the result "tiny" sets the flag; any other result reads as an ordinary kept habit.
        values.append({toQString(habit.habitId), toQString(habit.name), toQString(habit.icon),
                       habit.result == "tiny"});
    }
    return values;
}

QList<HistoryDayValue> historyDayValues(const std::vector<PlannedDay>& days) {
    // The scale belongs to this list alone, so the same day can get another share when the busiest
    // listed day changes. Days of 90, 45 and 0 minutes give 1, 0.5 and 0.
    std::int64_t largest = 0;
    for (const PlannedDay& day : days) {
        largest = std::max(largest, day.summary.focusMinutes);
    }
    QList<HistoryDayValue> values;
    for (const PlannedDay& day : days) {
        values.append({toQString(day.plan.date),
                       toQString(formatDayLabel(day.plan.date, DayLabelStyle::abbreviated)),
                       int(day.summary.focusMinutes), int(day.summary.habitsKept.size()),
                       shareOf(day.summary.focusMinutes, largest)});
    }
    return values;
}

QList<CalendarDayValue> calendarCells(const std::string& month,
                                      const std::map<std::string, DayProgress>& progress,
                                      const std::string& today) {
    QList<CalendarDayValue> cells;
    // The 1 makes weeks start on Monday and must agree with the order in weekdayHeader.
    for (const auto& week : monthGrid(month, 1)) {
        for (const auto& day : week) {
            CalendarDayValue cell;
            // A blank grid place still appends a default cell, because dropping it would shift
            // later days into the wrong weekday column.
            if (day) {
                cell.date = toQString(*day);
                cell.dayNumber = parseDateKey(*day).d;
                cell.isToday = *day == today;
                // Comparing text works because day keys are zero-padded from year to day:
                // "2026-12-09" sorts before "2026-12-10".
                cell.future = *day > today;
                // A day to come shows nothing, whatever a clock set back once wrote for it.
                const auto found = cell.future ? progress.end() : progress.find(*day);
                // Future days and days without a record both end up null here, leaving the cell's
                // figures at zero.
                const DayProgress* figures = found == progress.end() ? nullptr : &found->second;
                if (figures) {
                    cell.level = focusLevel(figures->focusMinutes);
                    // The same function fills MonthReport's levelCoverages, so squares and heat
                    // scale match.
                    cell.coverage = focusLevelCoverage(cell.level);
                    cell.focusMinutes = int(figures->focusMinutes);
                    cell.habitsKept = int(figures->habitsKept);
                    cell.tasksDone = int(figures->tasksDone);
                }
                cell.label = calendarLabel(*day, figures);
            }
            cells.append(cell);
        }
    }
    return cells;
}

MonthTotalsValue monthTotalsValue(const MonthTotals& totals) {
    // Positional: the order must follow the members of MonthTotalsValue, with pills starting
    // empty.
    MonthTotalsValue value{int(totals.focusMinutes),
                           int(totals.daysWithFocus),
                           int(totals.habitsKept),
                           int(totals.tasksDone),
                           {}};
    // Focus stands apart from the loop because its message takes a worded length, not a count.
    if (totals.focusMinutes > 0) {
        value.pills.append(
            toQString(tr("calendar.focus", {{"length", lengthText(totals.focusMinutes)}})));
    }
    const std::pair<const char*, std::int64_t> counts[] = {
        {"calendar.daysWithFocus", totals.daysWithFocus},
        {"calendar.habitsKept", totals.habitsKept},
        {"calendar.tasksDone", totals.tasksDone}};
    // Array order is pill order. Totals of 0 minutes, 0 days, 3 habits and 0 tasks give a single
    // pill.
    for (const auto& [key, count] : counts) {
        if (count > 0) {
            value.pills.append(toQString(tr(key, {{"count", double(count)}})));
        }
    }
    return value;
}

QString monthTitle(const std::string& month) {
    // Adding a day makes the month a full key: "2026-12" is read as "2026-12-01", month 12 picks
    // index 11, and the title is "December 2026".
    const DateParts first = parseDateKey(month + "-01");
    return toQString(englishCalendarNames().months[std::size_t(first.m - 1)] + " " +
                     std::to_string(first.y));
}

QStringList weekdayHeader() {
    const auto& names = englishCalendarNames().weekdaysShort;
    QStringList header;
    for (std::size_t i = 1; i <= 7; ++i) {
        // The names start with Sunday at index 0, so i runs 1 to 6 for Monday to Saturday and 7 %
        // 7 wraps to Sunday.
        header.append(toQString(names[i % 7]));
    }
    return header;
}

QString winsTitle(const std::string& day, bool isToday) {
    if (isToday) {
        return toQString(tr("summary.title"));
    }
    // Starts as the raw text, which remains the label if formatting throws ParseError; other
    // exceptions pass to the caller.
    std::string label = day;
    try {
        label = formatDayLabel(day, DayLabelStyle::full);
    } catch (const ParseError&) {
        // An address typed by hand: name the day as it was written.
    }
    return toQString(tr("summary.titleFor", {{"date", label}}));
}

} // namespace qm
