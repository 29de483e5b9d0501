#pragma once
// What the quick-capture window writes: a parked thought or a task for
// today, each with its activity event in one transaction. Pure storage, no Qt.

#include "model/records.h"
#include "storage/repositories.h"

#include <optional>
#include <string>
#include <vector>

namespace qm {

inline constexpr std::size_t captureChipLimit = 6;

// The chips offered: active, not deleted, the first six in list order.
std::vector<Project> captureChips(const std::vector<Project>& projects);

struct CaptureRequest {
    std::string text;
    std::optional<std::string> projectId; // ignored for a task
    bool asTask = false;
};

enum class CaptureOutcome { blank, parked, taskAdded };

// Blank text (after trimming) writes nothing. A failing write throws and
// leaves the file as it was.
CaptureOutcome writeCapture(const Repositories& repos, const CaptureRequest& request);

} // namespace qm
