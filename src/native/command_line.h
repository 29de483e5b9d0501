#pragma once
// The program's own options, and Qt's (-platform, -style, ...) passed on to
// Qt. Anything else is refused, so a mistyped option never starts the
// program silently.

#include <optional>
#include <string>
#include <vector>

namespace qm {

struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<std::string> dataDir;
    bool noHost = false; // the main window alone, without the host and quillmoth.db
    bool fresh = false;  // with noHost: start from an empty database
    std::string error;   // non-empty when the options cannot be used
    std::vector<std::string> passThrough; // argv[0] first, then what Qt should see
};

CommandLine parseCommandLine(const std::vector<std::string>& args);
std::string helpText(const std::string& programName);

// The folder the user chose, by option or environment; a chosen folder keeps
// all of the program's files, so a test or demo folder leaves the user's alone.
std::optional<std::string> chosenDataDir(const CommandLine& options, const char* envDataDir);

// --data-dir wins, then QUILLMOTH_DATA_DIR, then the desktop's data folder.
std::string resolveDataDir(const CommandLine& options, const char* envDataDir,
                           const std::string& xdgDataDir);

} // namespace qm
