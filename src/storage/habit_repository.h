#pragma once

#include "model/records.h"
#include "storage/repository_options.h"
#include "storage/sql_connection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct NewHabit {
    std::string name{};
    std::string anchor{};
    std::string fullVersion{};
    std::string tinyVersion{};
    std::string type = "floating";          // fixed | floating
    std::optional<std::string> fixedTime{}; // kept only for fixed habits
    std::int64_t defaultMinutes = 0;
    std::string category = "other";
    std::string icon{};
};

struct HabitPatch {
    std::optional<std::string> name{};
    std::optional<std::string> anchor{};
    std::optional<std::string> fullVersion{};
    std::optional<std::string> tinyVersion{};
    std::optional<std::string> type{};
    std::optional<std::optional<std::string>> fixedTime{};
    std::optional<std::int64_t> defaultMinutes{};
    std::optional<std::string> category{};
    std::optional<std::string> icon{};
    std::optional<bool> active{};
};

class HabitRepository {
public:
    HabitRepository(std::shared_ptr<SqlConnection> conn, RepositoryOptions options);

    // Live habits by creation; inactive ones only when asked.
    std::vector<Habit> list(bool includeInactive = false) const;
    std::optional<Habit> get(const std::string& id) const;
    // The habit as stored: a floating habit comes back without a fixed time.
    Habit create(const NewHabit& input) const;
    void update(const std::string& id, const HabitPatch& patch) const;
    void remove(const std::string& id) const;

private:
    std::shared_ptr<SqlConnection> conn_;
    RepositoryOptions options_;
};

} // namespace qm
