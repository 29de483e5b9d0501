/*
 * Sorts the arguments into the program's own options, which fill a CommandLine, and Qt's, which
 * are collected for Qt to read later. One table drives both the parsing and the help text, so an
 * entry added there appears in both. Parsing stops at the first argument it cannot use and reports
 * it in the error field rather than throwing. The data folder is settled separately, from the
 * parsed options, the environment and a default.
 */
#include "native/command_line.h"

#include <algorithm>
#include <string_view>

namespace qm {
namespace {

// One row of the option table. An empty valueName makes the option a switch, whose apply receives
// an empty value; valueMeaning completes the error "--data-dir needs a folder".
struct OwnOption {
    std::string_view name;
    std::string_view shortName; // empty when there is none
    std::string_view valueName; // empty for a switch
    std::string_view valueMeaning;
    std::string_view help;
    void (*apply)(CommandLine&, const std::string& value);
};

// The program's own options; the help text is made from this table too.
constexpr OwnOption ownOptions[] = {
    {"--help", "-h", "", "", "Show this help and exit.",
     [](CommandLine& c, const std::string&) { c.help = true; }},
    {"--version", "", "", "", "Show the version and exit.",
     [](CommandLine& c, const std::string&) { c.version = true; }},
    {"--data-dir", "", "DIR", "a folder",
     "Keep quillmoth.db (and the view state) in DIR instead of the default\n"
     "($XDG_DATA_HOME/quillmoth). QUILLMOTH_DATA_DIR does the same.",
     [](CommandLine& c, const std::string& dir) { c.dataDir = dir; }},
    {"--no-host", "", "", "",
     "Try Quillmoth in its main window alone, without touching your data:\n"
     "no tray icon, no global shortcut, and quillmoth.db is never opened.\n"
     "The data lives in memory and is kept in quillmoth-web.ini; it can run\n"
     "beside the normal program.",
     [](CommandLine& c, const std::string&) { c.noHost = true; }},
    {"--fresh", "", "", "",
     "With --no-host: start with empty data. What was kept stays until the\n"
     "first change replaces it.",
     [](CommandLine& c, const std::string&) { c.fresh = true; }},
};

// What QGuiApplication, QApplication and the X11 platform read from the
// command line. Qt accepts each with one dash or two.
constexpr std::string_view qtSwitches[] = {"reverse", "widgetcount", "sync",
                                           "nograb",  "dograb",      "testability"};
// These take the next argument as their value. A name may also stand in the list below: "-style
// fusion" is two arguments, "-style=fusion" is one.
constexpr std::string_view qtWithValue[] = {"platform",
                                            "platformpluginpath",
                                            "platformtheme",
                                            "plugin",
                                            "qwindowgeometry",
                                            "geometry",
                                            "qwindowicon",
                                            "icon",
                                            "qwindowtitle",
                                            "title",
                                            "session",
                                            "display",
                                            "name",
                                            "style",
                                            "stylesheet",
                                            "visual"};
// Only in the name=value form.
constexpr std::string_view qtWithEquals[] = {"style", "stylesheet", "qmljsdebugger"};

template <typename List> bool listed(const List& list, std::string_view name) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// How many arguments a Qt option takes from the command line, itself
// included; 0 when Qt does not know it.
std::size_t qtOptionLength(std::string_view arg, bool valueFollows) {
    // A lone "-" and a plain word are not options.
    if (arg.size() < 2 || arg[0] != '-') {
        return 0;
    }
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    // The name=value form is checked against its own list and goes no further, so
    // "-platform=offscreen" gives 0 although "-platform offscreen" gives 2.
    if (const auto equals = arg.find('='); equals != std::string_view::npos) {
        return listed(qtWithEquals, arg.substr(0, equals)) ? 1 : 0;
    }
    if (listed(qtSwitches, arg)) {
        return 1;
    }
    if (listed(qtWithValue, arg)) {
        // As the last argument the option counts alone, so the caller does not read past the end.
        return valueFollows ? 2 : 1;
    }
    return 0;
}

// Matches the whole name, so abbreviations are not found. The result points into the constant
// table and stays valid; null means the option is not the program's own.
const OwnOption* ownOption(std::string_view name) {
    for (const OwnOption& option : ownOptions) {
        if (name == option.name || (!option.shortName.empty() && name == option.shortName)) {
            return &option;
        }
    }
    return nullptr;
}

} // namespace

// Own options are tried before Qt's. When an option is repeated, the later one is applied over the
// earlier, so the last --data-dir counts.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine result;
    if (!args.empty()) {
        result.passThrough.push_back(args.front());
    }
    for (std::size_t i = 1; i < args.size() && result.error.empty(); ++i) {
        const std::string& arg = args[i];
        const auto equals = arg.find('=');
        // Only a two-dash argument is split at its first "=". Without one, find() returns npos and
        // substr() yields the whole argument; "-h=1" stays whole and so does not match "-h".
        const std::string name = arg.starts_with("--") ? arg.substr(0, equals) : arg;
        if (const OwnOption* option = ownOption(name)) {
            if (option->valueName.empty()) {
                // The two differ only when "=" was attached, so "--help=1" and even "--help=" are
                // refused.
                if (name != arg) {
                    result.error = std::string(option->name) + " takes no value";
                } else {
                    option->apply(result, {});
                }
                continue;
            }
            // "--data-dir=a=b" gives the value "a=b", as only the first "=" separates. Without
            // "=", the next argument is the value.
            const bool inlineValue = equals != std::string::npos;
            const std::string value =
                inlineValue ? arg.substr(equals + 1) : (i + 1 < args.size() ? args[i + 1] : "");
            // Covers both a missing next argument and an empty value, as in "--data-dir=".
            if (value.empty()) {
                result.error =
                    std::string(option->name) + " needs " + std::string(option->valueMeaning);
                continue;
            }
            option->apply(result, value);
            // Steps over a value that was an argument of its own, so it is not parsed as an
            // option.
            i += inlineValue ? 0 : 1;
        } else if (const std::size_t taken = qtOptionLength(arg, i + 1 < args.size())) {
            for (std::size_t k = 0; k < taken; ++k) {
                result.passThrough.push_back(args[i + k]);
            }
            // The loop's own increment accounts for one argument. taken is at least 1 here, so the
            // subtraction cannot wrap.
            i += taken - 1;
        } else {
            result.error =
                (arg.starts_with('-') ? "unknown option " : "unexpected argument ") + arg;
        }
    }
    // Checked after the loop so that --fresh may stand before or after --no-host. An earlier error
    // is kept.
    if (result.error.empty() && result.fresh && !result.noHost) {
        result.error = "--fresh works only with --no-host";
    }
    return result;
}

std::string helpText(const std::string& programName) {
    std::string text = "Usage: " + programName +
                       " [options]\n"
                       "Quillmoth - focus that actually feels good.\n"
                       "\n"
                       "Options:\n";
    constexpr std::size_t column = 22;
    for (const OwnOption& option : ownOptions) {
        std::string left = "  ";
        if (!option.shortName.empty()) {
            left += std::string(option.shortName) + ", ";
        }
        left += std::string(option.name);
        if (!option.valueName.empty()) {
            left += " " + std::string(option.valueName);
        }
        // Pads to the help column but leaves at least two blanks: "  -h, --help" has 12 characters
        // and grows to 22, while a left part of 25 would grow to 27 and push its first help line
        // right.
        left.resize(std::max(column, left.size() + 2), ' ');
        std::string_view help = option.help;
        // Writes the help up to each line break. After the first line, left becomes blanks alone,
        // so the following lines align under the column without repeating the option's name.
        for (std::size_t end; (end = help.find('\n')) != std::string_view::npos;) {
            text += left + std::string(help.substr(0, end)) + "\n";
            help.remove_prefix(end + 1);
            left.assign(column, ' ');
        }
        text += left + std::string(help) + "\n";
    }
    text += "\nQt's own options (for example -platform offscreen) are accepted too.\n";
    return text;
}

// An environment variable that is set but empty counts as not set. An empty result means the user
// chose nothing, which lets a caller tell a chosen folder from the default.
std::optional<std::string> chosenDataDir(const CommandLine& options, const char* envDataDir) {
    if (options.dataDir) {
        return options.dataDir;
    }
    if (envDataDir && *envDataDir) {
        return std::string(envDataDir);
    }
    return std::nullopt;
}

// The program's subfolder is added to the default only: "/data" as xdgDataDir gives
// "/data/quillmoth", while a chosen folder is used exactly as given.
std::string resolveDataDir(const CommandLine& options, const char* envDataDir,
                           const std::string& xdgDataDir) {
    return chosenDataDir(options, envDataDir).value_or(xdgDataDir + "/quillmoth");
}

} // namespace qm
