#pragma once
// Example content the welcome tour can load into an empty installation.

#include "storage/repositories.h"

#include <string>
#include <vector>

namespace qm {

struct SampleProject {
    NewProject project{};
    std::vector<std::string> tasks{}; // titles, in order
};

struct SampleData {
    std::vector<SampleProject> projects{};
    std::vector<NewHabit> habits{};
    std::vector<std::string> parking{}; // texts, parked without a project
    std::vector<NewTask> tasks{};       // one-off tasks
};

// Projects (each followed by its tasks), then habits, parked thoughts and one-off tasks,
// one write at a time and no activity events. A failure keeps what was written before it.
void loadSampleData(Repositories& repos, const SampleData& sample);

} // namespace qm
