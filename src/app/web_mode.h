#pragma once

#include "native/command_line.h"

namespace qm {

// Runs the main window alone until it closes; returns the exit code. Touches
// neither quillmoth.db nor the running program's socket and folder lock.
int runWithoutHost(const CommandLine& options);

} // namespace qm
