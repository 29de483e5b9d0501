/*
 * Turns shortcut text into X11 key grabs on the root window and runs a callback when a grabbed
 * combination is pressed. registerShortcut resolves the key to a keycode, grabs it once per lock
 * variant and files it in grabs_ under the exact text given; nativeEventFilter then compares
 * incoming presses with grabs_. Both depend on the connection taken from Qt in the constructor:
 * while it is null, no filter is installed and grabs_ stays empty.
 */
#include "native/global_shortcuts.h"

#include "host/accelerator.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <X11/Xlib.h>
#include <cctype>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace qm {
namespace {

// The lock modifiers a grab must ignore: none, CapsLock, NumLock, both.
constexpr std::uint16_t lockVariants[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                          XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
// The same two locks as one mask, cleared from a press before it is compared with a grab.
constexpr std::uint16_t lockMask = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;
// BadAccess in the X protocol: another client already holds this grab.
constexpr std::uint8_t badAccess = 10;

// X keysym names are case-sensitive, so known keys are matched in lower case and mapped to the
// exact X name: "PageUp" becomes "pageup" and then "Prior". Longer names outside the table are
// tried as written, so "F5" is found but "f5" is not. An unknown name yields NoSymbol.
KeySym keysymFor(const std::string& key) {
    static const std::map<std::string, std::string> aliases = {
        {"space", "space"},         {"enter", "Return"},  {"return", "Return"}, {"esc", "Escape"},
        {"escape", "Escape"},       {"tab", "Tab"},       {"plus", "plus"},     {"minus", "minus"},
        {"backspace", "BackSpace"}, {"delete", "Delete"}, {"up", "Up"},         {"down", "Down"},
        {"left", "Left"},           {"right", "Right"},   {"home", "Home"},     {"end", "End"},
        {"pageup", "Prior"},        {"pagedown", "Next"},
    };
    std::string lowered;
    for (const char c : key) {
        lowered.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (const auto it = aliases.find(lowered); it != aliases.end()) {
        return XStringToKeysym(it->second.c_str());
    }
    if (lowered.size() == 1) {
        return XStringToKeysym(lowered.c_str()); // letters and digits by their lower-case name
    }
    return XStringToKeysym(key.c_str()); // F1, F12, ...
}

} // namespace

GlobalShortcuts::GlobalShortcuts() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    connection_ = x11 ? x11->connection() : nullptr;
    if (!connection_) {
        return;
    }
    // The first screen's root window; grabs are made there so presses arrive whichever window has
    // the focus.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

GlobalShortcuts::~GlobalShortcuts() {
    if (connection_) {
        // The connection belongs to Qt and is not closed here, so grabs left behind would stay in
        // force on it.
        unregisterAll();
        if (QCoreApplication::instance()) {
            QCoreApplication::instance()->removeNativeEventFilter(this);
        }
    }
}

bool GlobalShortcuts::registerShortcut(const std::string& text, std::function<void()> onPress,
                                       std::string& error) {
    if (!connection_) {
        error = "global shortcuts need an X11 display";
        return false;
    }
    if (isRegistered(text)) {
        error = "already registered";
        return false;
    }
    const auto parts = parseAccelerator(text);
    if (!parts) {
        error = "cannot read the shortcut text";
        return false;
    }
    const KeySym keysym = keysymFor(parts->key);
    std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(
        xcb_key_symbols_alloc(connection_), &xcb_key_symbols_free);
    // The lookup returns a malloc'ed list that ends with XCB_NO_SYMBOL, hence free as the deleter.
    // Only the first keycode is grabbed, even if several keys carry the symbol.
    std::unique_ptr<xcb_keycode_t, decltype(&free)> codes(
        keysym == NoSymbol
            ? nullptr
            : xcb_key_symbols_get_keycode(symbols.get(), static_cast<xcb_keysym_t>(keysym)),
        &free);
    if (!codes || codes.get()[0] == XCB_NO_SYMBOL) {
        error = "unknown key " + parts->key;
        return false;
    }
    Grab grab;
    grab.keycode = codes.get()[0];
    // For Ctrl+Alt this gives 4 | 8 = 12; the loop below then grabs 12, 14, 28 and 30 to cover
    // CapsLock (2) and NumLock (16).
    grab.modifiers = (parts->control ? XCB_MOD_MASK_CONTROL : 0) |
                     (parts->shift ? XCB_MOD_MASK_SHIFT : 0) | (parts->alt ? XCB_MOD_MASK_1 : 0) |
                     (parts->meta ? XCB_MOD_MASK_4 : 0);
    grab.onPress = std::move(onPress);

    std::vector<xcb_void_cookie_t> cookies;
    for (const std::uint16_t locks : lockVariants) {
        cookies.push_back(xcb_grab_key_checked(connection_, 1, root_, grab.modifiers | locks,
                                               grab.keycode, XCB_GRAB_MODE_ASYNC,
                                               XCB_GRAB_MODE_ASYNC));
    }
    // All requests are sent before the first answer is awaited. Each cookie is checked even after
    // a failure so that its error is collected and freed; the first error supplies the text.
    for (const auto& cookie : cookies) {
        if (xcb_generic_error_t* failure = xcb_request_check(connection_, cookie)) {
            if (error.empty()) {
                error = failure->error_code == badAccess
                            ? "the combination is taken by another application"
                            : "the X server refused the key grab (error " +
                                  std::to_string(failure->error_code) + ")";
            }
            free(failure);
        }
    }
    // Text in error is what marks a failure, so the caller has to pass it in empty.
    if (!error.empty()) {
        ungrab(grab); // drop the variants that did succeed
        return false;
    }
    grabs_.emplace(text, std::move(grab));
    return true;
}

bool GlobalShortcuts::isRegistered(const std::string& text) const {
    return grabs_.count(text) > 0;
}

// Also used after a partly failed registration: releasing a combination that is not held does no
// harm. The flush is needed because nothing here waits for a reply that would push the requests
// out.
void GlobalShortcuts::ungrab(const Grab& grab) {
    for (const std::uint16_t locks : lockVariants) {
        xcb_ungrab_key(connection_, grab.keycode, root_, grab.modifiers | locks);
    }
    xcb_flush(connection_);
}

void GlobalShortcuts::unregisterShortcut(const std::string& text) {
    const auto it = grabs_.find(text);
    if (it == grabs_.end()) {
        return;
    }
    ungrab(it->second);
    grabs_.erase(it);
}

void GlobalShortcuts::unregisterAll() {
    for (const auto& [text, grab] : grabs_) {
        ungrab(grab);
    }
    grabs_.clear();
}

bool GlobalShortcuts::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // Returning false leaves the event to Qt, as for everything that is not one of our presses.
    if (eventType != "xcb_generic_event_t" || grabs_.empty()) {
        return false;
    }
    const auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit only marks an event that came through SendEvent, so it is cleared before
    // comparing the type.
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS) {
        return false;
    }
    const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
    // A grab on the root window reports the root as its event window; a press for another window
    // is ordinary typing.
    if (press->event != root_) {
        return false;
    }
    // Ctrl+Shift with NumLock on arrives as 4 | 1 | 16 = 21 and becomes 5, the value stored in the
    // grab. The 0xff drops the mouse-button bits, which start at 0x100.
    const std::uint16_t modifiers = press->state & ~lockMask & 0xff;
    for (const auto& [text, grab] : grabs_) {
        if (grab.keycode == press->detail && grab.modifiers == modifiers) {
            // Later, so a callback may change the registrations safely.
            QTimer::singleShot(0, QCoreApplication::instance(), grab.onPress);
            // Consumes the press, so Qt does not handle it as well.
            return true;
        }
    }
    return false;
}

} // namespace qm
