#pragma once
// What the user interface asks of the desktop: the one door to the host.

#include "host/host_records.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qm {

using Unsubscribe = std::function<void()>;

// Outcome of saving a text file: saved, cancelled (false), or the system's error text.
struct SaveOutcome {
    bool saved = false;
    std::string error; // non-empty when the file could not be written
};

class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    // "desktop" inside the native host; "web" names the platform that runs
    // inside the main window alone, without the host's windows and tray.
    virtual std::string kind() const = 0;
    virtual std::string os() const = 0;

    virtual void notify(const std::string& title, const std::string& body) = 0;
    virtual void scheduleAlarms(const std::vector<Alarm>& alarms) = 0;
    virtual Unsubscribe onAlarm(std::function<void(const std::string& id)> callback) = 0;
    virtual Unsubscribe onWake(std::function<void(std::int64_t gapMs)> callback) = 0;
    // Shortcut operations run one after another in call order; a failure gives false.
    virtual bool registerShortcut(const std::string& shortcut, std::function<void()> callback) = 0;
    virtual void unregisterAllShortcuts() = 0;
    virtual void setTrayStatus(const TrayStatus& status) = 0;
    virtual Unsubscribe onTrayAction(std::function<void(const std::string& action)> callback) = 0;
    virtual void showMain() = 0;
    virtual void setCloseToTaskbar(bool enabled) = 0;
    virtual void setMiniTimerVisible(bool visible) = 0;
    virtual void showCapture() = 0;
    virtual void hideCapture() = 0;
    virtual void hideSelf() = 0;
    virtual void broadcast(const std::string& channel, const Json& payload) = 0;
    virtual Unsubscribe listen(const std::string& channel,
                               std::function<void(const Json& payload)> callback) = 0;
    // Completes later: the dialog waits for the user.
    virtual void saveTextFile(const std::string& defaultName, const std::string& text,
                              std::function<void(SaveOutcome)> done) = 0;
};

// Decided when the program is compiled: the binary only ever runs on one system.
constexpr const char* detectOs() {
#if defined(__APPLE__)
    return "macos";
#elif defined(_WIN32)
    return "windows";
#elif defined(__linux__)
    return "linux";
#else
    return "unknown";
#endif
}

} // namespace qm
