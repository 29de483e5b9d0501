// The program's own options and where the database goes.

#include "native/command_line.h"

#include <gtest/gtest.h>

using namespace qm;

TEST(CommandLine, TakesItsOwnOptionsAndPassesTheRestToQt) {
    const auto parsed =
        parseCommandLine({"quillmoth", "-platform", "offscreen", "--data-dir", "/tmp/x"});
    EXPECT_EQ(parsed.dataDir, "/tmp/x");
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_EQ(parsed.passThrough,
              (std::vector<std::string>{"quillmoth", "-platform", "offscreen"}));
    EXPECT_EQ(parseCommandLine({"q", "--data-dir=/d"}).dataDir, "/d");
    EXPECT_TRUE(parseCommandLine({"q", "--help"}).help);
    EXPECT_TRUE(parseCommandLine({"q", "-h"}).help);
    EXPECT_FALSE(parseCommandLine({"q", "--data-dir"}).error.empty());
    EXPECT_FALSE(parseCommandLine({"q", "--data-dir="}).error.empty());
}

TEST(CommandLine, DataDirPrefersTheOptionThenTheEnvironment) {
    const auto withOption = parseCommandLine({"q", "--data-dir", "/opt"});
    const auto without = parseCommandLine({"q"});
    EXPECT_EQ(resolveDataDir(withOption, "/env", "/home/u/.local/share"), "/opt");
    EXPECT_EQ(resolveDataDir(without, "/env", "/home/u/.local/share"), "/env");
    EXPECT_EQ(resolveDataDir(without, "", "/home/u/.local/share"),
              "/home/u/.local/share/quillmoth");
    EXPECT_EQ(resolveDataDir(without, nullptr, "/x"), "/x/quillmoth");
}
