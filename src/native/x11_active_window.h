#pragma once
// Moving the keyboard between windows on X11: the quick-capture window takes
// it when it opens and hands it back to the window that was in front when it
// closes. With a window manager that is _NET_ACTIVE_WINDOW (read, and asked
// for as a pager would, source indication 2, with a fresh server timestamp so
// focus-stealing prevention lets it through); without one, the input focus
// itself. Off X11 (Wayland, offscreen) there is nothing to do: the
// compositor chooses.

#include <cstdint>
#include <optional>

namespace qm {

// The window in front now, if the display says.
std::optional<std::uint32_t> activeX11Window();
// Asks for that window to be in front; false off X11 or when it is gone.
// The window must be mapped: the server refuses the focus otherwise.
bool activateX11Window(std::uint32_t window);
// Whether this process draws on an X11 display.
bool onX11();
// Whether a window manager is looking after the windows of that display.
bool x11WindowManagerRunning();

// One display per process, so one remembered window.
void rememberActiveX11Window();
// Activates the remembered window once and forgets it; false when there was none.
bool returnToRememberedX11Window();

} // namespace qm
