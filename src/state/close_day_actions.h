#pragma once
// The evening ritual's two decisions: which project it offers first, and whether a close
// still belongs to the day the screen was opened on.

#include "state/store_state.h"

#include <optional>
#include <string>
#include <vector>

namespace qm {

class ApplicationStore;

// The projects tomorrow may start with: active and not deleted, in store order.
std::vector<Project> closeDayCandidates(const StoreState& state);

// The project the ritual starts on: the one of today's last finished work block, else the
// first suggested; a choice that is no longer a candidate falls back to the first
// candidate. None without candidates.
std::optional<std::string> initialCloseDayProject(const StoreState& state,
                                                  const std::vector<std::string>& suggested);

// Closes `day` with the store's closeDay while it is still the store's today. A screen left
// open past midnight would otherwise close the new day in the old one's name: then nothing
// is written and the answer is false.
bool closeDayOf(ApplicationStore& store, const std::string& day,
                const std::optional<std::string>& projectId, const std::string& firstStep);

} // namespace qm
