#pragma once

#include "model/records.h"
#include "storage/repository_options.h"
#include "storage/sql_connection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class EventRepository {
public:
    EventRepository(std::shared_ptr<SqlConnection> conn, RepositoryOptions options);

    // `timestamp` is when it happened, now unless given. A null payload is stored as {};
    // any other non-object is refused with std::invalid_argument.
    EventRecord append(const std::string& type, const Json& payload = Json::object(),
                       std::optional<Instant> timestamp = std::nullopt) const;
    // Live events with from <= timestamp < to, oldest first.
    std::vector<EventRecord> listBetween(Instant from, Instant to) const;
    std::vector<EventRecord> listAll() const;
    // Live events with from <= timestamp, oldest first, at most `limit` of them.
    std::vector<EventRecord> listFrom(Instant from, std::int64_t limit) const;

private:
    std::shared_ptr<SqlConnection> conn_;
    RepositoryOptions options_;
};

} // namespace qm
