#pragma once

#include "model/records.h"
#include "storage/repository_options.h"
#include "storage/sql_connection.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

class HabitLogRepository {
public:
    HabitLogRepository(std::shared_ptr<SqlConnection> conn, RepositoryOptions options);

    // Changes the live log of that habit and day, or starts one.
    HabitLog set(const std::string& habitId, const std::string& date,
                 const std::string& result) const;
    // Soft-deletes every live log of that habit and day.
    void clear(const std::string& habitId, const std::string& date) const;
    // Live logs with from <= date <= to, by date.
    std::vector<HabitLog> listRange(const std::string& from, const std::string& to) const;

private:
    std::shared_ptr<SqlConnection> conn_;
    RepositoryOptions options_;
};

} // namespace qm
