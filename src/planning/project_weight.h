#pragma once
// A focus project as the rotation sees it: only its id and how much of the
// day's work it should get.

#include <string>

namespace qm {

struct ProjectWeight {
    std::string id;
    double weight = 1; // a weight of 0 or less takes no turns
    bool operator==(const ProjectWeight&) const = default;
};

} // namespace qm
