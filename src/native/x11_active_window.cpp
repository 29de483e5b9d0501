#include "native/x11_active_window.h"

#include <QGuiApplication>
#include <QWindow>
#include <X11/Xlib.h>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>
#include <xcb/xcb.h>

namespace qm {
namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

const QNativeInterface::QX11Application* x11Application() {
    return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

xcb_connection_t* x11Connection() {
    const auto* x11 = x11Application();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}

std::optional<xcb_window_t> windowProperty(xcb_connection_t* connection, xcb_window_t window,
                                           xcb_atom_t property) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1),
            nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_WINDOW ||
        xcb_get_property_value_length(reply.get()) < 4) {
        return std::nullopt;
    }
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// A window manager that is still running names a window of its own that
// names itself; a property left behind by one that has exited does not.
bool managerRunning(xcb_connection_t* connection) {
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto child = windowProperty(connection, rootOf(connection), check);
    return child && windowProperty(connection, *child, check) == child;
}

// The server's time now: the stamp of a property change on a window of our
// own, on a connection of our own so Qt's event reader does not take the
// answer. Qt's idea of the time is the last event it saw, which is too old
// after a global shortcut or a hand-over.
xcb_timestamp_t serverTime() {
    struct Own {
        std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection{nullptr,
                                                                                &xcb_disconnect};
        xcb_window_t window = XCB_WINDOW_NONE;
    };
    static const Own own = [] {
        Own made;
        const auto* x11 = x11Application();
        Display* display = x11 ? x11->display() : nullptr;
        made.connection.reset(xcb_connect(display ? XDisplayString(display) : nullptr, nullptr));
        if (xcb_connection_has_error(made.connection.get())) {
            return made;
        }
        xcb_connection_t* connection = made.connection.get();
        made.window = xcb_generate_id(connection);
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, made.window, rootOf(connection), -1, -1,
                          1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                          XCB_CW_EVENT_MASK, &mask);
        return made;
    }();
    xcb_connection_t* connection = own.connection.get();
    if (own.window == XCB_WINDOW_NONE || xcb_connection_has_error(connection)) {
        return XCB_CURRENT_TIME;
    }
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, own.window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
    while (const Reply<xcb_generic_event_t> event{xcb_wait_for_event(connection), &std::free}) {
        if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
            return reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->time;
        }
    }
    return XCB_CURRENT_TIME; // the connection broke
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
    if (managerRunning(connection)) {
        const auto active =
            windowProperty(connection, rootOf(connection), atom(connection, "_NET_ACTIVE_WINDOW"));
        return active && *active != XCB_WINDOW_NONE ? std::optional<std::uint32_t>(*active)
                                                    : std::nullopt;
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
    if (managerRunning(connection)) {
        const xcb_atom_t property = atom(connection, "_NET_ACTIVE_WINDOW");
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = property;
        message.data.data32[0] = 2; // a pager: the user asked for it
        message.data.data32[1] = serverTime();
        message.data.data32[2] =
            windowProperty(connection, rootOf(connection), property).value_or(XCB_WINDOW_NONE);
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

bool onX11() {
    return x11Connection() != nullptr;
}

bool x11WindowManagerRunning() {
    xcb_connection_t* connection = x11Connection();
    return connection && managerRunning(connection);
}

void rememberActiveX11Window() {
    const std::optional<std::uint32_t> active = activeX11Window();
    // A second press while the capture window comes up may find it in front
    // already: handing the keyboard back to it once hidden would leave it
    // nowhere, and the window found at the first press is still the one.
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (active && window->objectName() == QLatin1String("captureWindow") && window->handle() &&
            window->winId() == *active) {
            return;
        }
    }
    remembered() = active;
}

bool returnToRememberedX11Window() {
    const std::optional<std::uint32_t> window = std::exchange(remembered(), std::nullopt);
    return window && activateX11Window(*window);
}

} // namespace qm
