// The program's own options, Qt's options passed on, everything else refused,
// and where the database and the view state go.

#include "native/command_line.h"

#include <gtest/gtest.h>

using namespace qm;

using Args = std::vector<std::string>;

// Checks how the arguments are split into the program's own options, arguments handed on to Qt and
// an error text, and how the data folder follows from that. parseCommandLine() takes the whole
// list with the program name first; its result then goes to resolveDataDir() and chosenDataDir()
// together with the environment's value. Trouble is reported in the error field, so the tests can
// read it beside the other fields.
TEST(CommandLine, TakesItsOwnOptionsAndPassesTheRestToQt) {
    const auto parsed =
        parseCommandLine({"quillmoth", "-platform", "offscreen", "--data-dir", "/tmp/x"});
    EXPECT_EQ(parsed.dataDir, "/tmp/x");
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_EQ(parsed.passThrough, (Args{"quillmoth", "-platform", "offscreen"}));
    EXPECT_EQ(parseCommandLine({"q", "--data-dir=/d"}).dataDir, "/d");
    EXPECT_TRUE(parseCommandLine({"q", "--help"}).help);
    EXPECT_TRUE(parseCommandLine({"q", "-h"}).help);
    EXPECT_TRUE(parseCommandLine({"q", "--version"}).version);
    EXPECT_FALSE(parseCommandLine({"q", "--data-dir"}).error.empty());
    EXPECT_FALSE(parseCommandLine({"q", "--data-dir="}).error.empty());
}

TEST(CommandLine, QtsOwnOptionsReachQtWithTheirArguments) {
    const Args cases[] = {
        {"-platform", "offscreen"},
        {"--platform", "xcb"},
        {"-platformpluginpath", "/p"},
        {"-platformtheme", "gtk3"},
        {"-plugin", "evdevkeyboard"},
        {"-qwindowgeometry", "800x600+10+10"},
        {"-geometry", "800x600"},
        {"-qwindowtitle", "Demo"},
        {"-title", "Demo"},
        {"-qwindowicon", "/i.png"},
        {"-reverse"},
        {"--reverse"},
        {"-session", "abc123"},
        {"-display", ":1"},
        {"-name", "quill"},
        {"-style", "Fusion"},
        {"-style=Fusion"},
        {"-stylesheet", "a.qss"},
        {"-stylesheet=a.qss"},
        {"-widgetcount"},
        {"-qmljsdebugger=port:3768"},
        {"-sync"},
        {"-nograb"},
    };
    for (const Args& qt : cases) {
        Args args{"q"};
        args.insert(args.end(), qt.begin(), qt.end());
        // An own option follows the Qt option to show where Qt's arguments end. If -platform were
        // taken to stand alone, offscreen would be refused as an unexpected argument; if -reverse
        // were thought to need a value, it would swallow --data-dir.
        args.insert(args.end(), {"--data-dir", "/d"});
        const auto parsed = parseCommandLine(args);
        EXPECT_EQ(parsed.error, "") << qt.front();
        EXPECT_EQ(parsed.dataDir, "/d") << qt.front() << ": its argument is not ours";
        Args expected{"q"};
        expected.insert(expected.end(), qt.begin(), qt.end());
        EXPECT_EQ(parsed.passThrough, expected) << qt.front();
    }
}

TEST(CommandLine, RefusesWhatNobodyUnderstandsWithOneLine) {
    // Names must match in full, so --data-dirs is not read as --data-dir. The form with = is
    // accepted per option: -platform=offscreen is refused here, although -style=Fusion passes
    // above.
    const std::pair<Args, std::string> cases[] = {
        {{"q", "--nohost"}, "unknown option --nohost"},
        {{"q", "-x"}, "unknown option -x"},
        {{"q", "--data-dirs", "/d"}, "unknown option --data-dirs"},
        {{"q", "-platform=offscreen"}, "unknown option -platform=offscreen"},
        {{"q", "notes.txt"}, "unexpected argument notes.txt"},
        {{"q", "--version=2"}, "--version takes no value"},
        {{"q", "--data-dir"}, "--data-dir needs a folder"},
    };
    for (const auto& [args, error] : cases) {
        const auto parsed = parseCommandLine(args);
        EXPECT_EQ(parsed.error, error) << args[1];
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, TheHelpListsEveryOwnOption) {
    const std::string help = helpText("quillmoth");
    for (const char* option :
         {"-h, --help", "--version", "--data-dir DIR", "--no-host", "--fresh", "quillmoth.db"}) {
        // Looks for plain substrings, so the layout of the help may change but the spelling of an
        // option may not.
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

TEST(CommandLine, NoHostRunsWithoutTheHostAndFreshOnlyWithIt) {
    struct Case {
        std::vector<std::string> args;
        bool noHost;
        bool fresh;
        std::string error;
    };
    // --fresh may come before --no-host, so the pair can be judged only once the later arguments
    // are known. A refused --fresh still reads as true, while --no-host=yes leaves noHost false,
    // so error has to be looked at first.
    const Case cases[] = {
        {{"q"}, false, false, ""},
        {{"q", "--no-host"}, true, false, ""},
        {{"q", "--no-host", "--fresh"}, true, true, ""},
        {{"q", "--fresh", "--no-host", "-platform", "offscreen"}, true, true, ""},
        {{"q", "--fresh"}, false, true, "--fresh works only with --no-host"},
        {{"q", "--no-host=yes"}, false, false, "--no-host takes no value"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseCommandLine(c.args);
        EXPECT_EQ(parsed.noHost, c.noHost) << c.args.back();
        EXPECT_EQ(parsed.fresh, c.fresh) << c.args.back();
        EXPECT_EQ(parsed.error, c.error) << c.args.back();
    }
}

TEST(CommandLine, DataDirPrefersTheOptionThenTheEnvironment) {
    const auto withOption = parseCommandLine({"q", "--data-dir", "/opt"});
    const auto without = parseCommandLine({"q"});
    EXPECT_EQ(resolveDataDir(withOption, "/env", "/home/u/.local/share"), "/opt");
    EXPECT_EQ(resolveDataDir(without, "/env", "/home/u/.local/share"), "/env");
    // An empty variable counts as unset, just like a null one below. Only this fallback gets the
    // quillmoth subfolder; a folder from the option or the environment is used as given.
    EXPECT_EQ(resolveDataDir(without, "", "/home/u/.local/share"),
              "/home/u/.local/share/quillmoth");
    EXPECT_EQ(resolveDataDir(without, nullptr, "/x"), "/x/quillmoth");

    // Only a chosen folder takes the view state along.
    EXPECT_EQ(chosenDataDir(withOption, "/env"), "/opt");
    EXPECT_EQ(chosenDataDir(without, "/env"), "/env");
    // Without a choice the result is nullopt, not the default folder that resolveDataDir() gives
    // for the same input.
    EXPECT_EQ(chosenDataDir(without, ""), std::nullopt);
    EXPECT_EQ(chosenDataDir(without, nullptr), std::nullopt);
}
