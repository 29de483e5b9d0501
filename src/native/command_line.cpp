#include "native/command_line.h"

namespace qm {

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine result;
    if (!args.empty()) {
        result.passThrough.push_back(args.front());
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--help") {
            result.help = true;
        } else if (arg == "--version") {
            result.version = true;
        } else if (arg == "--data-dir") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                result.error = "--data-dir needs a folder";
            } else {
                result.dataDir = args[++i];
            }
        } else if (arg.starts_with("--data-dir=")) {
            const std::string dir = arg.substr(std::string("--data-dir=").size());
            if (dir.empty()) {
                result.error = "--data-dir needs a folder";
            } else {
                result.dataDir = dir;
            }
        } else {
            result.passThrough.push_back(arg);
        }
    }
    return result;
}

std::string helpText(const std::string& programName) {
    return "Usage: " + programName +
           " [options]\n"
           "Quillmoth - focus that actually feels good.\n"
           "\n"
           "Options:\n"
           "  -h, --help          Show this help and exit.\n"
           "  --version           Show the version and exit.\n"
           "  --data-dir DIR      Keep quillmoth.db in DIR instead of the default\n"
           "                      ($XDG_DATA_HOME/quillmoth). QUILLMOTH_DATA_DIR does the same.\n"
           "\n"
           "Qt's own options (for example -platform offscreen) are accepted too.\n";
}

std::string resolveDataDir(const CommandLine& options, const char* envDataDir,
                           const std::string& xdgDataDir) {
    if (options.dataDir) {
        return *options.dataDir;
    }
    if (envDataDir && *envDataDir) {
        return envDataDir;
    }
    return xdgDataDir + "/quillmoth";
}

} // namespace qm
