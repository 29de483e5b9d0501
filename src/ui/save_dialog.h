#pragma once
// The save dialog: the desktop's own where Qt has one (GTK, portals, Windows,
// macOS), else Qt Quick's, shown over the given window. Made at each ask, so
// its QML costs nothing until someone saves a file.

#include "native/save_text_file.h"

#include <functional>

class QWindow;

namespace qm {

ChooseSavePath quickSaveDialog(std::function<QWindow*()> over);

} // namespace qm
