#pragma once

#include "host/host_bridge.h"
#include "host/platform_services.h"

#include <memory>
#include <string>

namespace qm {

// The platform services of the main window inside the running host
// (hostBridge()); without a host every operation quietly does nothing.
std::shared_ptr<PlatformServices> createDesktopPlatform();

// The same for the window labelled windowLabel on a given bridge.
std::shared_ptr<PlatformServices> createDesktopPlatformFor(std::shared_ptr<HostBridge> bridge,
                                                           std::string windowLabel);

} // namespace qm
