/*
 * Replays a SampleData into the repositories; the one value carried between writes is a new
 * project's id, which ties its tasks to it.
 */
#include "storage/sample_data.h"

namespace qm {

void loadSampleData(Repositories& repos, const SampleData& sample) {
    for (const auto& p : sample.projects) {
        const Project created = repos.projects.create(p.project);
        for (const auto& title : p.tasks) {
            // Urgency and size stay at NewTask's defaults, "soon" and "quick".
            repos.tasks.create({.projectId = created.id, .title = title});
        }
    }
    for (const auto& habit : sample.habits) {
        repos.habits.create(habit);
    }
    for (const auto& text : sample.parking) {
        repos.parking.create(text);
    }
    for (const auto& task : sample.tasks) {
        repos.tasks.create(task);
    }
}

} // namespace qm
