#pragma once
// The store's ports on the desktop: the main window and the mini timer through
// the platform, cues and the background noise through the audio output.

#include "host/platform_services.h"
#include "native/audio_output.h"
#include "state/store_ports.h"

#include <QPointer>
#include <functional>

namespace qm {

class DesktopStorePorts final : public StorePorts {
public:
    // platform() may answer null until the window's boot has made one; audio
    // may be null (no sound at all).
    DesktopStorePorts(std::function<PlatformServices*()> platform, AudioOutput* audio);

    void showMainWindow() override;
    void showMiniTimer() override;
    void playSound(const std::string& name, double volume) override;

private:
    std::function<PlatformServices*()> platform_;
    QPointer<AudioOutput> audio_;
};

} // namespace qm
