#pragma once

namespace qm {

// Everything the user interface needs once per process before its first
// window loads (fonts, ...). Call after the application object exists.
void initialiseUi();

} // namespace qm
