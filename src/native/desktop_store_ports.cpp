/*
 * Passes the store's requests on to the platform and the audio output, dropping them when the
 * target is null. The platform is asked for at each call, so requests start to work once it
 * exists.
 */
#include "native/desktop_store_ports.h"

namespace qm {

DesktopStorePorts::DesktopStorePorts(std::function<PlatformServices*()> platform,
                                     AudioOutput* audio)
    : platform_(std::move(platform)), audio_(audio) {}

void DesktopStorePorts::showMainWindow() {
    if (PlatformServices* platform = platform_ ? platform_() : nullptr) {
        platform->showMain();
    }
}

void DesktopStorePorts::showMiniTimer() {
    if (PlatformServices* platform = platform_ ? platform_() : nullptr) {
        platform->setMiniTimerVisible(true);
    }
}

void DesktopStorePorts::playSound(const std::string& name, double volume) {
    // The QPointer turns null when the audio output is destroyed, so a late cue is dropped.
    if (audio_) {
        audio_->playCue(name, volume);
    }
}

} // namespace qm
