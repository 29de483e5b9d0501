#include "native/x11_active_window.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>
#include <xcb/xcb.h>

namespace qm {
namespace {

xcb_connection_t* x11Connection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}

// The root's _NET_ACTIVE_WINDOW, when a window manager keeps one.
std::optional<xcb_window_t> netActiveWindow(xcb_connection_t* connection, xcb_atom_t property) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, rootOf(connection), property, XCB_ATOM_WINDOW, 0, 1),
            nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_WINDOW ||
        xcb_get_property_value_length(reply.get()) < 4) {
        return std::nullopt;
    }
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

std::optional<std::uint32_t>& remembered() {
    static std::optional<std::uint32_t> window;
    return window;
}

} // namespace

std::optional<std::uint32_t> activeX11Window() {
    xcb_connection_t* connection = x11Connection();
    if (!connection) {
        return std::nullopt;
    }
    if (const auto active = netActiveWindow(connection, atom(connection, "_NET_ACTIVE_WINDOW"))) {
        return *active != XCB_WINDOW_NONE ? std::optional<std::uint32_t>(*active) : std::nullopt;
    }
    const Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
        &std::free);
    // None and PointerRoot name no window.
    if (!focus || focus->focus == XCB_WINDOW_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT) {
        return std::nullopt;
    }
    return focus->focus;
}

bool activateX11Window(std::uint32_t window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || window == XCB_WINDOW_NONE) {
        return false;
    }
    const xcb_atom_t property = atom(connection, "_NET_ACTIVE_WINDOW");
    if (netActiveWindow(connection, property)) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = property;
        message.data.data32[0] = 2; // a pager: the user asked for it
        message.data.data32[1] = XCB_CURRENT_TIME;
        message.data.data32[2] = XCB_WINDOW_NONE;
        xcb_send_event(connection, 0, rootOf(connection),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
        return true;
    }
    // No window manager: the focus is ours to set. A window that has gone
    // since is an error the server reports to this check only.
    const xcb_void_cookie_t cookie =
        xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    const Reply<xcb_generic_error_t> error(xcb_request_check(connection, cookie), &std::free);
    return !error;
}

void rememberActiveX11Window() {
    remembered() = activeX11Window();
}

bool returnToRememberedX11Window() {
    const std::optional<std::uint32_t> window = std::exchange(remembered(), std::nullopt);
    return window && activateX11Window(*window);
}

} // namespace qm
