#pragma once

#include "model/records.h"
#include "storage/repository_options.h"
#include "storage/sql_connection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// Neither the plan a block belongs to nor its timer is changed through a patch.
struct BlockPatch {
    std::optional<std::string> kind{};
    std::optional<std::optional<std::string>> projectId{};
    std::optional<std::optional<std::string>> habitId{};
    std::optional<std::optional<std::string>> taskId{};
    std::optional<std::string> label{};
    std::optional<bool> anchored{};
    std::optional<Instant> plannedStart{};
    std::optional<std::int64_t> plannedMinutes{};
    std::optional<std::int64_t> sortOrder{};
    std::optional<std::optional<Instant>> actualStart{};
    std::optional<std::optional<Instant>> actualEnd{};
    std::optional<std::optional<std::int64_t>> actualMinutes{};
    std::optional<std::string> status{};
};

class BlockRepository {
public:
    BlockRepository(std::shared_ptr<SqlConnection> conn, RepositoryOptions options);

    // Live blocks of the plan by sort order, then planned start.
    std::vector<Block> listByPlan(const std::string& dayPlanId) const;
    // Live blocks of any of the plans by sort order; no ids, no query.
    std::vector<Block> listByPlans(const std::vector<std::string>& dayPlanIds) const;
    std::optional<Block> get(const std::string& id) const;
    // Stores complete records as given, ids and timestamps included, without a timer.
    void insertMany(const std::vector<Block>& blocks) const;
    void update(const std::string& id, const BlockPatch& patch) const;
    void remove(const std::string& id) const;
    // Soft-deletes the plan's live blocks that have not started.
    void removePending(const std::string& dayPlanId) const;
    // The stored timer JSON; none when the row is missing, NULL or unreadable.
    std::optional<Json> getTimer(const std::string& id) const;
    // Stores compact JSON, or NULL for none.
    void setTimer(const std::string& id, const std::optional<Json>& timer) const;
    // The live active block that started last, of any day.
    std::optional<Block> findActive() const;

private:
    std::shared_ptr<SqlConnection> conn_;
    RepositoryOptions options_;
};

} // namespace qm
