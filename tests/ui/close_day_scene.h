#pragma once
// An evening to close, for the pictures and the layout checks: three projects (one with a
// long name), two of them worked today, and two thoughts still parked, at 18:00.

#include "day_fixture.h"

namespace qm::testing {

class CloseDayScene : public DayFixture {
protected:
    void fillAnEvening() {
        constexpr std::int64_t minute = 60'000;
        const Project book = addProject(
            "Write the book", "Halfway through chapter 3's intro.\nNext: the Lisbon example.");
        const Project site =
            addProject("Website with a rather long project name", "Fix the footer");
        addProject("Garden");
        for (const Project* project : {&site, &book}) {
            ApplicationStore::BlockRequest request;
            request.projectId = std::optional<std::string>(project->id);
            request.minutes = 25;
            store().addBlock(request);
            for (const Block& block : *store().state().blocks) {
                if (block.status == "planned" && block.projectId == project->id) {
                    store().startBlock(block.id);
                    break;
                }
            }
            advance(25 * minute);
            store().finishActive("completed");
        }
        store().capture("Look up train times for Saturday");
        store().capture("Buy oat milk");
        store().dismissMoment();
        store().notifyListeners();
        setNow(dayFixtureStart + 9 * 60 * minute); // 18:00
    }
};

} // namespace qm::testing
