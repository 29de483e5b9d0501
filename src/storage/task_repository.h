#pragma once

#include "model/records.h"
#include "storage/repository_options.h"
#include "storage/sql_connection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct NewTask {
    std::optional<std::string> projectId{}; // none makes a one-off task
    std::string title{};
    std::string urgency = "soon";
    std::optional<std::string> dueDate{};
    std::string size = "quick";
};

// A task's project cannot be changed, so it has no field here. `doneAt` is only
// honoured without `done`: setting `done` stamps or clears it.
struct TaskPatch {
    std::optional<std::string> title{};
    std::optional<bool> done{};
    std::optional<std::optional<Instant>> doneAt{};
    std::optional<std::string> urgency{};
    std::optional<std::optional<std::string>> dueDate{};
    std::optional<std::string> size{};
    std::optional<std::int64_t> sortOrder{};
};

class TaskRepository {
public:
    TaskRepository(std::shared_ptr<SqlConnection> conn, RepositoryOptions options);

    std::vector<Task> listByProject(const std::string& projectId) const;
    // Live one-off tasks that are open, or were done at or after `since`.
    std::vector<Task> listOneOff(Instant since) const;
    // Every live task by creation.
    std::vector<Task> listAll() const;
    // Live done tasks with from <= doneAt < to, by creation.
    std::vector<Task> listDoneBetween(Instant from, Instant to) const;
    Task create(const NewTask& input) const;
    void update(const std::string& id, const TaskPatch& patch) const;
    // Gives each listed task of that project (or of no project) its position as order.
    void reorder(const std::optional<std::string>& projectId,
                 const std::vector<std::string>& ids) const;
    void remove(const std::string& id) const;

private:
    std::shared_ptr<SqlConnection> conn_;
    RepositoryOptions options_;
};

} // namespace qm
