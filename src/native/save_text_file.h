#pragma once
// save_text_file: the user picks a place, then the text is written there as
// UTF-8. The picker is a seam so tests can answer for the user.

#include "host/host_commands.h"

#include <functional>
#include <optional>
#include <string>

namespace qm {

// Asks where to save; answers with a local path, or nothing when cancelled.
// The answer may come later (the dialog is not modal to the event loop).
using PathAnswer = std::function<void(std::optional<std::string> path)>;
using ChooseSavePath = std::function<void(const std::string& defaultName, PathAnswer answer)>;

// Creates or empties the file (read/write for all, less the umask) and writes
// all of contents, continuing after partial writes and retrying interrupted
// ones. Returns the system's error text when that fails; what was written
// before a failure stays in the file.
std::optional<std::string> writeTextFile(const std::string& path, const std::string& contents);

// The whole command: done gets true, false (cancelled) or the error text.
void saveTextFile(const ChooseSavePath& choose, SaveTextFileArgs args, CommandDone done);

} // namespace qm
