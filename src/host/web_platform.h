#pragma once
// The platform of the main window alone (`--no-host`): alarms as timers of
// its own, the window title in place of the tray, boxes drawn over the
// window in place of the mini timer and capture windows, messages delivered
// inside the process and files saved into the Downloads folder. What it needs
// from the window system comes in as ports, so its rules run on a fake clock.

#include "host/accelerator.h"
#include "host/event_bus.h"
#include "host/platform_services.h"
#include "model/time.h"
#include "storage/start_timer.h"

#include <functional>
#include <memory>
#include <string>

namespace qm {

// The events the window's overlays listen to.
namespace webEvent {
inline constexpr const char* captureOpen = "qm:capture-open";
inline constexpr const char* captureClose = "qm:capture-close";
inline constexpr const char* mini = "qm:mini"; // payload: true to show the box, false to hide it
} // namespace webEvent

struct WebPlatformPorts {
    Clock now = systemNow;
    StartTimer startTimer;
    // Queues work on the event loop; in-process messages are delivered through it.
    EventBus::Post post;
    std::function<void(const std::string&)> setWindowTitle;
    std::function<void()> showWindow;
    // Desktop notifications; empty when the desktop has none.
    std::function<void(const std::string& title, const std::string& body)> notify;
    // Sees every key press the window gets while it has the focus; a press the
    // handler answers true for goes no further. Returns what removes it.
    std::function<Unsubscribe(std::function<bool(const KeyPress&)> handler)> watchKeys;
    // Writes a new file into the Downloads folder, never over an existing one.
    std::function<SaveOutcome(const std::string& name, const std::string& text)> writeDownload;
};

class WebPlatform final : public PlatformServices {
public:
    explicit WebPlatform(WebPlatformPorts ports);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    std::string kind() const override { return "web"; }
    std::string os() const override { return detectOs(); }

    void notify(const std::string& title, const std::string& body) override;
    void scheduleAlarms(const std::vector<Alarm>& alarms) override;
    Unsubscribe onAlarm(std::function<void(const std::string& id)> callback) override;
    Unsubscribe onWake(std::function<void(std::int64_t gapMs)> callback) override;
    bool registerShortcut(const std::string& shortcut, std::function<void()> callback) override;
    void unregisterAllShortcuts() override;
    void setTrayStatus(const TrayStatus& status) override;
    Unsubscribe onTrayAction(std::function<void(const std::string& action)> callback) override;
    void showMain() override;
    void setCloseToTaskbar(bool) override {}
    void setMiniTimerVisible(bool visible) override;
    void showCapture() override;
    void hideCapture() override;
    void hideSelf() override;
    void broadcast(const std::string& channel, const Json& payload) override;
    Unsubscribe listen(const std::string& channel,
                       std::function<void(const Json& payload)> callback) override;
    void saveTextFile(const std::string& defaultName, const std::string& text,
                      std::function<void(SaveOutcome)> done) override;

    bool miniTimerVisible() const { return miniVisible_; }

private:
    void cancelAlarms();

    WebPlatformPorts ports_;
    EventBus bus_;
    std::vector<std::function<void()>> alarmCancels_;
    std::vector<Unsubscribe> keyWatchers_;
    bool miniVisible_ = false;
    // Timers and watchers outlive nothing: they check this before they call back.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

std::shared_ptr<PlatformServices> createWebPlatform(WebPlatformPorts ports);

} // namespace qm
