#pragma once
// What a window's desktop adapter reaches in the native host: the command
// handler, the event bus, window control, notifications and global shortcuts.

#include "host/host_commands.h"
#include "host/platform_services.h"

#include <functional>
#include <memory>
#include <string>

namespace qm {

class HostBridge {
public:
    virtual ~HostBridge() = default;

    // Runs one of the five host commands; done gets its result or error text.
    virtual void invoke(const std::string& command, const Json& args, CommandDone done) = 0;

    virtual void emitEvent(const std::string& name, const Json& payload) = 0; // every window
    virtual Unsubscribe listenEvent(const std::string& name,
                                    std::function<void(const Json&)> callback,
                                    const std::string& window) = 0;

    // Windows by label ("main", "mini", "capture"); unknown labels do nothing.
    virtual bool hasWindow(const std::string& label) const = 0;
    virtual void showWindow(const std::string& label) = 0;
    virtual void hideWindow(const std::string& label) = 0;
    virtual void centreWindow(const std::string& label) = 0;
    virtual void focusWindow(const std::string& label) = 0;
    virtual void setWindowAlwaysOnTop(const std::string& label, bool onTop) = 0;
    virtual bool isWindowFocused(const std::string& label) const = 0;

    virtual void showNotification(const std::string& title, const std::string& body) = 0;

    // Global shortcuts; error explains a failed registration.
    virtual bool registerGlobalShortcut(const std::string& text, std::function<void()> onPress,
                                        std::string& error) = 0;
    virtual bool isGlobalShortcutRegistered(const std::string& text) const = 0;
    virtual void unregisterGlobalShortcut(const std::string& text) = 0;
    virtual void unregisterAllGlobalShortcuts() = 0;

    // Whether window main had keyboard focus when the capture window was last
    // opened: written by one window's adapter, read by the capture window's.
    virtual void setMainHadFocusAtCapture(bool hadFocus) = 0;
    virtual bool mainHadFocusAtCapture() const = 0;
};

// The running host, if any; adapters created without one talk to nobody.
void setHostBridge(std::shared_ptr<HostBridge> bridge);
std::shared_ptr<HostBridge> hostBridge();

} // namespace qm
