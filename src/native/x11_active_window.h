#pragma once
// Handing the keyboard back after the quick-capture window closes, on X11:
// the window that was in front when it opened is remembered and activated
// again. With a window manager that is _NET_ACTIVE_WINDOW (read, and asked
// for as a pager would, source indication 2); without one, the input focus
// itself. Off X11 (Wayland, offscreen) there is nothing to do: the
// compositor chooses.

#include <cstdint>
#include <optional>

namespace qm {

// The window in front now, if the display says.
std::optional<std::uint32_t> activeX11Window();
// Asks for that window to be in front; false off X11 or when it is gone.
bool activateX11Window(std::uint32_t window);

// One display per process, so one remembered window.
void rememberActiveX11Window();
// Activates the remembered window once and forgets it; false when there was none.
bool returnToRememberedX11Window();

} // namespace qm
