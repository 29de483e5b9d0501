/*
 * Picks a fixed set of size and behaviour flags by exact, case-sensitive label; the values follow
 * the member order of WindowShape.
 */
#include "native/window_shape.h"

namespace qm {

WindowShape windowShapeFor(const std::string& label) {
    if (label == "mini") {
        return WindowShape{240, 132, 0, 0, false, false, false, true, true, true, false};
    }
    if (label == "capture") {
        return WindowShape{560, 132, 0, 0, true, false, false, true, true, true, false};
    }
    return WindowShape{1100, 760, 380, 560, true, true, true, false, false, false, true};
}

} // namespace qm
