#pragma once
// The program's own options. Anything it does not know is left for Qt
// (-platform, -style, ...), so those keep working.

#include <optional>
#include <string>
#include <vector>

namespace qm {

struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<std::string> dataDir;
    std::string error;                    // non-empty when the options cannot be used
    std::vector<std::string> passThrough; // argv[0] first, then what Qt should see
};

CommandLine parseCommandLine(const std::vector<std::string>& args);
std::string helpText(const std::string& programName);

// --data-dir wins, then QUILLMOTH_DATA_DIR, then the desktop's data folder.
std::string resolveDataDir(const CommandLine& options, const char* envDataDir,
                           const std::string& xdgDataDir);

} // namespace qm
