#pragma once

#include "model/records.h"
#include "storage/repository_options.h"
#include "storage/sql_connection.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct NewProject {
    std::string name{};
    std::string colour{};
    std::string icon{};
    std::string nextStep{};
    double rotationWeight = 1;
};

struct ProjectPatch {
    std::optional<std::string> name{};
    std::optional<std::string> colour{};
    std::optional<std::string> icon{};
    std::optional<std::string> nextStep{};
    std::optional<std::string> status{};
    std::optional<double> rotationWeight{};
    std::optional<std::int64_t> sortOrder{};
};

class ProjectRepository {
public:
    ProjectRepository(std::shared_ptr<SqlConnection> conn, RepositoryOptions options);

    // Live projects by sort order then creation; archived ones only when asked.
    std::vector<Project> list(bool includeArchived = false) const;
    std::optional<Project> get(const std::string& id) const;
    Project create(const NewProject& input) const;
    void update(const std::string& id, const ProjectPatch& patch) const;
    void archive(const std::string& id) const;
    void unarchive(const std::string& id) const;
    void remove(const std::string& id) const;
    // Project id -> latest day on which one of its work blocks was started, done or skipped.
    std::map<std::string, std::string> lastWorked() const;

private:
    std::shared_ptr<SqlConnection> conn_;
    RepositoryOptions options_;
};

} // namespace qm
