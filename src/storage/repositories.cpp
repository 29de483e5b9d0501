/*
 * Builds all the repositories over one shared connection and with the same options. No migrations
 * run here, so the tables must exist before the first query.
 */
#include "storage/repositories.h"

namespace qm {

Repositories::Repositories(const std::shared_ptr<SqlConnection>& conn,
                           const RepositoryOptions& options)
    : projects(conn, options), tasks(conn, options), habits(conn, options),
      habitLogs(conn, options), dayPlans(conn, options), blocks(conn, options),
      parking(conn, options), events(conn, options), settings(conn, options), conn_(conn) {}

std::shared_ptr<Repositories> makeRepositories(std::shared_ptr<SqlConnection> conn,
                                               RepositoryOptions options) {
    return std::make_shared<Repositories>(conn, options);
}

} // namespace qm
