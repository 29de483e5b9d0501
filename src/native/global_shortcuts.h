#pragma once
// System-wide shortcuts. On X11 each one is a key grab on the root window,
// taken with and without CapsLock and NumLock so those locks never hide a
// press. Without an X11 connection (Wayland, offscreen) registration fails.

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace qm {

class GlobalShortcuts : public QAbstractNativeEventFilter {
public:
    GlobalShortcuts(); // takes the application's X11 connection, if any
    ~GlobalShortcuts() override;
    GlobalShortcuts(const GlobalShortcuts&) = delete;
    GlobalShortcuts& operator=(const GlobalShortcuts&) = delete;

    bool available() const { return connection_ != nullptr; }

    // onPress runs on the GUI thread for presses only. error explains a failure
    // (unknown key text, combination taken by another application, no X11).
    bool registerShortcut(const std::string& text, std::function<void()> onPress,
                          std::string& error);
    bool isRegistered(const std::string& text) const;
    void unregisterShortcut(const std::string& text);
    void unregisterAll();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        std::uint8_t keycode = 0;
        std::uint16_t modifiers = 0;
        std::function<void()> onPress;
    };
    void ungrab(const Grab& grab);

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::map<std::string, Grab> grabs_;
};

} // namespace qm
