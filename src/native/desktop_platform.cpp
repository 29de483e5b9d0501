/*
 * Implements the platform services of one window by handing each call to a HostBridge. Requests
 * leave as named commands through send or as direct bridge calls; host events come back through
 * listen, which the typed on... methods wrap with a check of the payload. The bridge pointer is
 * fixed at construction and may be null, so each path to it tests it first.
 */
#include "native/desktop_platform.h"

#include "native/x11_active_window.h"

#include <iostream>

namespace qm {
namespace {

void warn(const std::string& text) {
    std::cerr << "[quillmoth] " << text << std::endl;
}

class DesktopPlatform final : public PlatformServices {
public:
    DesktopPlatform(std::shared_ptr<HostBridge> bridge, std::string label)
        : bridge_(std::move(bridge)), label_(std::move(label)) {}

    std::string kind() const override { return "desktop"; }
    std::string os() const override { return detectOs(); }

    // Linux has no notification permission step: always granted.
    void notify(const std::string& title, const std::string& body) override {
        if (bridge_) {
            bridge_->showNotification(title, body);
        }
    }

    void scheduleAlarms(const std::vector<Alarm>& alarms) override {
        send(command::scheduleAlarms, scheduleAlarmsArgs(alarms));
    }

    Unsubscribe onAlarm(std::function<void(const std::string&)> callback) override {
        // A payload of another type is dropped here, so the callback only sees strings.
        return listen(hostEvent::alarm, [callback = std::move(callback)](const Json& payload) {
            if (payload.is_string()) {
                callback(payload.get<std::string>());
            }
        });
    }

    Unsubscribe onWake(std::function<void(std::int64_t)> callback) override {
        return listen(hostEvent::systemWake, [callback = std::move(callback)](const Json& payload) {
            // True for signed and unsigned integers alike; a floating-point 5000.0 would be
            // ignored.
            if (payload.is_number_integer()) {
                callback(payload.get<std::int64_t>());
            }
        });
    }

    // Calls are synchronous on the one UI thread, so they already run one
    // after another in call order.
    bool registerShortcut(const std::string& shortcut, std::function<void()> callback) override {
        if (!bridge_) {
            warn("could not register shortcut " + shortcut + ": the host is not running");
            return false;
        }
        // Registering a text again replaces its callback: the old grab must go first, since the
        // host refuses a text it already holds. If the new registration then fails, the old one is
        // gone as well.
        if (bridge_->isGlobalShortcutRegistered(shortcut)) {
            bridge_->unregisterGlobalShortcut(shortcut);
        }
        std::string error;
        if (!bridge_->registerGlobalShortcut(shortcut, std::move(callback), error)) {
            warn("could not register shortcut " + shortcut + ": " + error);
            return false;
        }
        return true;
    }

    void unregisterAllShortcuts() override {
        if (bridge_) {
            bridge_->unregisterAllGlobalShortcuts();
        }
    }

    void setTrayStatus(const TrayStatus& status) override {
        send(command::setTrayStatus, setTrayStatusArgs(status));
    }

    Unsubscribe onTrayAction(std::function<void(const std::string&)> callback) override {
        return listen(hostEvent::trayAction, [callback = std::move(callback)](const Json& payload) {
            if (payload.is_string()) {
                callback(payload.get<std::string>());
            }
        });
    }

    void showMain() override { send(command::showMainWindow, Json::object()); }

    void setCloseToTaskbar(bool enabled) override {
        send(command::setCloseToTaskbar, setCloseToTaskbarArgs(enabled));
    }

    void setMiniTimerVisible(bool visible) override {
        // hasWindow also answers true for a window that can still be made, so the first show may
        // create it, while hiding one that was never made does nothing.
        if (!bridge_ || !bridge_->hasWindow("mini")) {
            return;
        }
        if (visible) {
            bridge_->showWindow("mini");
            bridge_->setWindowAlwaysOnTop("mini", true);
        } else {
            bridge_->hideWindow("mini");
        }
    }

    void showCapture() override {
        if (!bridge_) {
            return;
        }
        // Must be read before the capture window takes the keyboard, because afterwards the main
        // window no longer has it. hideCapture uses the stored answer.
        bridge_->setMainHadFocusAtCapture(bridge_->hasWindow("main") &&
                                          bridge_->isWindowFocused("main"));
        if (!bridge_->hasWindow("capture")) {
            return;
        }
        // The capture window itself is never remembered, so a press while it
        // is open keeps the window found at the first press.
        rememberActiveX11Window();
        // Centred while still hidden, so it does not appear in one place and jump to another; the
        // focus is asked for once it is shown, and captureOpen is sent last, when the window is
        // up.
        bridge_->centreWindow("capture");
        bridge_->showWindow("capture");
        bridge_->focusWindow("capture");
        bridge_->emitEvent(hostEvent::captureOpen, nullptr);
    }

    // Linux has no "hide the application" step: on X11 the window that was
    // in front gets the keyboard back; on Wayland the compositor chooses.
    void hideCapture() override {
        if (!bridge_) {
            return;
        }
        bridge_->hideWindow("capture");
        // The order of the test matters: the main window is focused only when
        // returnToRememberedX11Window answers false and the main window had the keyboard when
        // capture was asked for.
        if (!returnToRememberedX11Window() && bridge_->mainHadFocusAtCapture()) {
            bridge_->focusWindow("main");
        }
    }

    void hideSelf() override {
        if (bridge_) {
            bridge_->hideWindow(label_);
        }
    }

    void broadcast(const std::string& channel, const Json& payload) override {
        if (bridge_) {
            bridge_->emitEvent(channel, payload);
        }
    }

    Unsubscribe listen(const std::string& channel,
                       std::function<void(const Json&)> callback) override {
        if (!bridge_) {
            // An empty function rather than a null one, so the caller can call the result without
            // testing it.
            return [] {};
        }
        return bridge_->listenEvent(channel, std::move(callback), label_);
    }

    void saveTextFile(const std::string& defaultName, const std::string& text,
                      std::function<void(SaveOutcome)> done) override {
        if (!bridge_) {
            // Here done runs before this method returns, so callers must be ready for an immediate
            // answer.
            done(SaveOutcome{false, "the host is not running"});
            return;
        }
        bridge_->invoke(
            command::saveTextFile, saveTextFileArgs(defaultName, text),
            [done = std::move(done)](CommandResult result) {
                if (!result.ok) {
                    done(SaveOutcome{false, result.error});
                } else {
                    // A command that succeeded with anything but the boolean true gives false with
                    // an empty error text. is_boolean comes first because get<bool> throws on a
                    // value of another type.
                    done(SaveOutcome{result.value.is_boolean() && result.value.get<bool>(), {}});
                }
            });
    }

private:
    // Callers do not wait for these commands; a failure leaves the host as it was.
    void send(const char* name, const Json& args) {
        if (bridge_) {
            bridge_->invoke(name, args, [](CommandResult) {});
        }
    }

    // Shared with the adapters of other windows; null means there is no host.
    std::shared_ptr<HostBridge> bridge_;
    // The window this object speaks for: hideSelf hides it, and listeners are registered under its
    // name.
    std::string label_;
};

} // namespace

std::shared_ptr<PlatformServices> createDesktopPlatform() {
    // The bridge is looked up once, at this call. An object made while hostBridge() is null keeps
    // no bridge for its whole life.
    return createDesktopPlatformFor(hostBridge(), "main");
}

std::shared_ptr<PlatformServices> createDesktopPlatformFor(std::shared_ptr<HostBridge> bridge,
                                                           std::string windowLabel) {
    return std::make_shared<DesktopPlatform>(std::move(bridge), std::move(windowLabel));
}

} // namespace qm
