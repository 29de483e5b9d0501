/*
 * Maps an address fragment to a window role and a role to its name; a fragment with neither
 * prefix, an empty one included, means the main window.
 */
#include "ui/window_role.h"

namespace qm {

WindowRole windowRoleFor(const std::string& fragment) {
    if (fragment.starts_with("#/mini")) {
        return WindowRole::Mini;
    }
    if (fragment.starts_with("#/capture")) {
        return WindowRole::Capture;
    }
    return WindowRole::Main;
}

std::string windowRoleName(WindowRole role) {
    switch (role) {
    case WindowRole::Mini:
        return "mini";
    case WindowRole::Capture:
        return "capture";
    case WindowRole::Main:
        break;
    }
    return "main";
}

} // namespace qm
