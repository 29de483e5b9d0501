/*
 * Builds the spreadsheet history as one string, running the summary queries again for every plan.
 * Plans arrive newest first and are reversed, then each becomes a row whose fields all pass
 * through csvField.
 */
#include "reporting/history_csv.h"

#include "reporting/report_loaders.h"

#include <algorithm>

namespace qm {

namespace {

// The plan list takes a limit, and plans beyond it would be missing from the file. At one plan a
// day this covers over 270 years.
constexpr std::int64_t allPlans = 100'000;

} // namespace

// A carriage return is quoted too: left bare, spreadsheet readers end the record there.
std::string csvField(const std::string& value) {
    if (value.find_first_of("\",\n\r") == std::string::npos) {
        return value;
    }
    std::string quoted = "\"";
    for (char c : value) {
        quoted += c;
        // The quote just copied is followed by a second one, so a"b becomes "a""b".
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

std::string buildHistoryCsv(const Repositories& repos) {
    std::string out = "date,energy,focus_minutes,work_blocks_done,habits_kept,tiny_habits,"
                      "breadcrumbs_saved,thoughts_captured,reflection\n";
    auto plans = repos.dayPlans.list(allPlans);
    std::reverse(plans.begin(), plans.end());
    for (const auto& plan : plans) {
        const DaySummary s = loadDaySummary(repos, plan);
        // These nine values must stay in the order of the header's nine names; nothing else ties a
        // value to its column.
        const std::string fields[] = {plan.date,
                                      plan.energyLevel,
                                      std::to_string(s.focusMinutes),
                                      std::to_string(s.workBlocksDone),
                                      std::to_string(s.habitsKept.size()),
                                      std::to_string(tinyHabitCount(s)),
                                      std::to_string(s.breadcrumbsSaved),
                                      std::to_string(s.thoughtsCaptured),
                                      plan.reflection};
        bool first = true;
        for (const auto& field : fields) {
            out += first ? "" : ",";
            out += csvField(field);
            first = false;
        }
        out += '\n';
    }
    return out;
}

} // namespace qm
