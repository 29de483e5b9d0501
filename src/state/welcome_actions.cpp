// The welcome tour's two ways out, each one transaction: a failure half-way leaves
// neither projects nor habits behind, so the tour can simply be finished again.

#include "state/application_store.h"
#include "storage/repositories.h"
#include "storage/sample_data.h"

namespace qm {

void ApplicationStore::finishTour(const std::vector<NewProject>& projects,
                                  const std::vector<NewHabit>& habits, const Json& settings) {
    transact([&] {
        for (const NewProject& project : projects) {
            createProject(project);
        }
        for (const NewHabit& habit : habits) {
            createHabit(habit);
        }
        updateSettings(settings);
    });
}

void ApplicationStore::loadSample(const SampleData& sample) {
    transact([&] {
        loadSampleData(repos(), sample);
        repos().settings.setMany({{"onboardingDone", true}});
        reload();
        notifyListeners();
    });
}

} // namespace qm
