#pragma once

#include <string>

namespace qm {

enum class WindowRole { Main, Mini, Capture };

// A window's role comes from its address fragment and never changes while the
// window lives. Prefix test on purpose: "#/mini?x=1" is still the mini timer.
WindowRole windowRoleFor(const std::string& fragment);
std::string windowRoleName(WindowRole role);

} // namespace qm
