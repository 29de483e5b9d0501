/*
 * Keeps one process-wide bridge behind a mutex; hostBridge returns shared ownership, so a caller's
 * copy survives a later setHostBridge(nullptr).
 */
#include "host/host_bridge.h"

#include <mutex>

namespace qm {
namespace {

std::mutex bridgeMutex;
std::shared_ptr<HostBridge> currentBridge;

} // namespace

void setHostBridge(std::shared_ptr<HostBridge> bridge) {
    const std::lock_guard lock(bridgeMutex);
    currentBridge = std::move(bridge);
}

std::shared_ptr<HostBridge> hostBridge() {
    const std::lock_guard lock(bridgeMutex);
    return currentBridge;
}

} // namespace qm
