#pragma once

#include "model/records.h"
#include "storage/repository_options.h"
#include "storage/sql_connection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class DayPlanRepository {
public:
    DayPlanRepository(std::shared_ptr<SqlConnection> conn, RepositoryOptions options);

    // The live plan of that day.
    std::optional<DayPlan> getByDate(const std::string& date) const;
    std::optional<DayPlan> get(const std::string& id) const;
    // Changes energy and focus projects of the day's live plan, keeping everything else,
    // or starts a plan for the day.
    DayPlan upsert(const std::string& date, const std::string& energyLevel,
                   const std::vector<std::string>& focusProjectIds) const;
    void setReflection(const std::string& id, const std::string& reflection) const;
    // Both columns are written; an empty value stores NULL.
    void setSession(const std::string& id, std::optional<Instant> sessionStartedAt,
                    std::optional<std::int64_t> sessionMinutes) const;
    // Live plans, newest day first.
    std::vector<DayPlan> list(std::int64_t limit = 60) const;
    // Live plans with from <= date <= to, oldest day first.
    std::vector<DayPlan> listRange(const std::string& from, const std::string& to) const;

private:
    std::shared_ptr<SqlConnection> conn_;
    RepositoryOptions options_;
};

} // namespace qm
