/*
 * Answers each size from the native shape looked up by a fixed label; mainMinimum() reads the
 * minimum fields of the same "main" shape that main() uses.
 */
#include "ui/window_sizes.h"

#include "native/window_shape.h"

namespace qm {
namespace {

QSize sizeOf(const char* label) {
    const WindowShape shape = windowShapeFor(label);
    return {shape.width, shape.height};
}

} // namespace

QSize WindowSizes::main() const {
    return sizeOf("main");
}

QSize WindowSizes::mainMinimum() const {
    const WindowShape shape = windowShapeFor("main");
    return {shape.minWidth, shape.minHeight};
}

QSize WindowSizes::mini() const {
    return sizeOf("mini");
}

QSize WindowSizes::capture() const {
    return sizeOf("capture");
}

} // namespace qm
