#pragma once

#include "host/platform_services.h"

#include <memory>

namespace qm {

// The platform services of a window inside the native host.
std::shared_ptr<PlatformServices> createDesktopPlatform();

} // namespace qm
