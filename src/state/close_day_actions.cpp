/*
 * Works out which projects tomorrow can start with and which one to offer first, then passes the
 * user's choice on to the store. The two selection functions only read the given state, and the
 * second builds on the first. The last one compares days before calling the store, so it must be
 * given the day the screen was opened on.
 */
#include "state/close_day_actions.h"

#include "state/application_store.h"

#include <algorithm>
#include <ranges>

namespace qm {

std::vector<Project> closeDayCandidates(const StoreState& state) {
    std::vector<Project> candidates;
    std::ranges::copy_if(*state.projects, std::back_inserter(candidates),
                         [](const Project& p) { return p.status == "active" && !p.deletedAt; });
    return candidates;
}

std::optional<std::string> initialCloseDayProject(const StoreState& state,
                                                  const std::vector<std::string>& suggested) {
    const auto candidates = closeDayCandidates(state);
    if (candidates.empty()) {
        return std::nullopt;
    }
    const auto orFirstCandidate = [&](const std::string& id) {
        const bool known =
            std::ranges::any_of(candidates, [&](const Project& p) { return p.id == id; });
        return known ? id : candidates.front().id;
    };
    // The search stops at the newest finished work block that has a project. If that project is no
    // longer a candidate, neither older blocks nor the suggestions are tried.
    for (const Block& block : *state.blocks | std::views::reverse) {
        if (block.kind == "work" && block.status == "done" && block.projectId) {
            return orFirstCandidate(*block.projectId);
        }
    }
    return orFirstCandidate(suggested.empty() ? std::string() : suggested.front());
}

bool closeDayOf(ApplicationStore& store, const std::string& day,
                const std::optional<std::string>& projectId, const std::string& firstStep) {
    if (day != store.state().today) {
        return false;
    }
    store.closeDay(projectId, firstStep);
    return true;
}

} // namespace qm
