#pragma once
// For the start-up and idle benchmarks only, switched on by QUILLMOTH_PROBE:
//   first-frame  prints "first-frame" when the main window first reaches the
//                screen and "ready-frame" when it first shows a screen of the
//                app, then ends the process at once;
//   hidden       prints "ready-frame", then hides the main window (as closing it does);
//   focus        prints "ready-frame", then opens the Focus screen.
// Unset, it costs one getenv.

class QWindow;

namespace qm {

class App;

void installStartupProbe(QWindow* mainWindow, App& app);

} // namespace qm
