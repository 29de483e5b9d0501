#pragma once
// What every repository is built with besides its connection.

#include "model/time.h"

#include <functional>
#include <string>

namespace qm {

struct RepositoryOptions {
    Clock now = systemNow;
    std::function<std::string()> makeId = newId;
};

} // namespace qm
