/*
 * Declares the store for parked items and the patch type that describes a partial change to one.
 */
#pragma once

#include "model/records.h"
#include "storage/repository_options.h"
#include "storage/sql_connection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// A field left empty is one the caller does not want to change.
struct ParkingPatch {
    std::optional<std::string> text{};
    // Two levels tell "not given" (outer empty) from "given as no project" (outer set, inner
    // empty).
    std::optional<std::optional<std::string>> projectId{};
    // The table's CHECK accepts 'open', 'moved' and 'dismissed'.
    std::optional<std::string> status{};
};

class ParkingRepository {
public:
    ParkingRepository(std::shared_ptr<SqlConnection> conn, RepositoryOptions options);

    // Live items, newest first; only those with `status` when one is given.
    std::vector<ParkingItem> list(const std::optional<std::string>& status = std::nullopt) const;
    ParkingItem create(const std::string& text,
                       const std::optional<std::string>& projectId = std::nullopt) const;
    void update(const std::string& id, const ParkingPatch& patch) const;
    void remove(const std::string& id) const;
    std::int64_t countOpen() const;

private:
    std::shared_ptr<SqlConnection> conn_;
    RepositoryOptions options_;
};

} // namespace qm
