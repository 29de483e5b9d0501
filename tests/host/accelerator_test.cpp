/*
 * Pins down how shortcut text such as "CommandOrControl+Shift+P" is shown, matched and parsed,
 * mostly through tables whose rows each hold one input and its expected result. The system is
 * passed in as a string, so macOS, Windows and Linux rules are checked on one machine. Parsing
 * splits the text into four modifier flags and a key, formatting turns the text into a label, and
 * matching compares it with a key press. The tests share no state, so a new rule usually needs
 * just another row.
 */
#include "host/accelerator.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// On macOS the modifiers become symbols in the order they were written, with no plus signs:
// "Option+Ctrl+Cmd+K" gives ⌥⌃⌘K. On Linux and Windows CommandOrControl and CmdOrCtrl become Ctrl,
// while Linux leaves a spelled-out Control or Command as it is.
TEST(FormatAccelerator, MapsModifiersPerSystem) {
    struct Case {
        const char* text;
        const char* os;
        const char* shown;
    };
    const Case cases[] = {
        {"CommandOrControl+Shift+Space", "macos", "⌘⇧Space"},
        {"CommandOrControl+Shift+Space", "linux", "Ctrl+Shift+Space"},
        {"CommandOrControl+Shift+Space", "windows", "Ctrl+Shift+Space"},
        {"CmdOrCtrl+Shift+P", "linux", "Ctrl+Shift+P"},
        {"Alt+K", "macos", "⌥K"},
        {"Option+Ctrl+Cmd+K", "macos", "⌥⌃⌘K"},
        {"Control+Alt+K", "linux", "Control+Alt+K"},
        {"Command+Q", "linux", "Command+Q"},
        {"F5", "linux", "F5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatAccelerator(c.text, c.os), c.shown) << c.text << " on " << c.os;
    }
}

// The expected text holds for a Linux or Windows build; a macOS build would give ⌘⇧Space by the
// table above.
TEST(FormatAccelerator, DefaultsToTheBuildSystem) {
    EXPECT_EQ(formatAccelerator("CommandOrControl+Shift+Space"), "Ctrl+Shift+Space");
}

// The four flags go in the order meta, control, shift, alt, and the compiler cannot catch two
// swapped bools.
KeyPress press(bool meta, bool control, bool shift, bool alt, std::string key, std::string code) {
    return KeyPress{meta, control, shift, alt, std::move(key), std::move(code)};
}

TEST(MatchesAccelerator, ChecksEveryModifierAndThePhysicalKey) {
    struct Case {
        KeyPress press;
        const char* text;
        const char* os;
        bool matches;
    };
    // Modifiers must match exactly, so an extra one fails as surely as a missing one: with
    // Control, Shift and Alt held, CommandOrControl+Shift+P does not match on Linux. Cmd and Ctrl
    // by name keep to their own key on either system.
    const Case cases[] = {
        // The physical code wins over whatever character Shift or Alt produced.
        {press(true, false, true, false, "P", "KeyP"), "CommandOrControl+Shift+P", "macos", true},
        {press(true, false, true, false, "Π", "KeyP"), "CommandOrControl+Shift+P", "macos", true},
        {press(false, true, true, false, "P", "KeyP"), "CommandOrControl+Shift+P", "macos", false},
        {press(false, true, true, false, "P", "KeyP"), "CommandOrControl+Shift+P", "windows", true},
        {press(false, true, true, false, "P", "KeyP"), "CmdOrCtrl+Shift+P", "linux", true},
        {press(true, true, true, false, "P", "KeyP"), "CommandOrControl+Shift+P", "linux", false},
        {press(false, true, false, false, "p", "KeyP"), "CommandOrControl+Shift+P", "linux", false},
        {press(false, true, true, true, "P", "KeyP"), "CommandOrControl+Shift+P", "linux", false},
        {press(false, true, true, false, "O", "KeyO"), "CommandOrControl+Shift+P", "linux", false},
        {press(false, true, true, false, " ", "Space"), "CommandOrControl+Shift+Space", "linux",
         true},
        {press(true, false, true, false, " ", "Space"), "cmdorctrl+shift+space", "macos", true},
        {press(false, false, false, true, "k", "KeyK"), "Option+K", "macos", true},
        {press(false, false, false, true, "k", "KeyK"), "Alt+K", "linux", true},
        {press(true, false, false, false, "k", "KeyK"), "Cmd+K", "linux", true},
        {press(false, true, false, false, "k", "KeyK"), "Ctrl+K", "macos", true},
        {press(false, false, false, false, "F5", "F5"), "F5", "linux", true},
        {press(false, false, false, false, "Enter", "Enter"), "Enter", "linux", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchesAccelerator(c.press, c.text, c.os), c.matches)
            << c.text << " on " << c.os << " key " << c.press.key << " code " << c.press.code;
    }
}

// Folding case must not strip accents or expand letters: é matches É but not E, and ß matches ẞ
// but not S.
TEST(MatchesAccelerator, ComparesKeysByUnicodeCase) {
    struct Case {
        const char* key;
        const char* code;
        const char* text;
        bool matches;
    };
    // Keys beyond ASCII arrive as characters; their codes name another key.
    const Case cases[] = {
        {"é", "Digit2", "Ctrl+É", true},
        {"É", "Digit2", "Ctrl+é", true},
        {"é", "Digit2", "Ctrl+E", false},
        {"Ж", "Semicolon", "Ctrl+ж", true},
        {"ß", "Minus", "Ctrl+ß", true},
        {"ẞ", "Minus", "Ctrl+ß", true},
        {"ß", "Minus", "Ctrl+S", false},
        // The dotted İ is its own letter: it matches İ only, never I or i.
        {"İ", "Quote", "Ctrl+İ", true},
        {"i\u0307", "Quote", "Ctrl+İ", true},
        {"İ", "Quote", "Ctrl+I", false},
        {"i", "KeyI", "Ctrl+İ", false},
        {"ı", "KeyI", "Ctrl+I", true}, // through the physical key, as any letter
        {"ı", "Quote", "Ctrl+I", false},
        {"P", "KeyP", "Ctrl+p", true},
    };
    for (const Case& c : cases) {
        // Control alone is held and each text asks for Ctrl, so the key decides the outcome of a
        // row.
        const KeyPress press{false, true, false, false, c.key, c.code};
        EXPECT_EQ(matchesAccelerator(press, c.text, "linux"), c.matches)
            << c.text << " key " << c.key << " code " << c.code;
    }
}

// The parts stand in the order meta, control, shift, alt, key. The key keeps the case it was
// written in, as "p" shows.
TEST(ParseAccelerator, ControlStandsForCommandOrControlOffMacOs) {
    EXPECT_EQ(parseAccelerator("CommandOrControl+Shift+Space", "linux"),
              (AcceleratorParts{false, true, true, false, "Space"}));
    EXPECT_EQ(parseAccelerator("CmdOrCtrl+Alt+p", "macos"),
              (AcceleratorParts{true, false, false, true, "p"}));
    EXPECT_EQ(parseAccelerator("F9", "linux"),
              (AcceleratorParts{false, false, false, false, "F9"}));
}

// Plus is purely a separator, so "Ctrl++" cannot name the plus key, and modifiers without a key
// are refused too.
TEST(ParseAccelerator, RejectsUnknownModifiersAndMissingKeys) {
    for (const char* text : {"", "Ctrl+", "Hyper+K", "Ctrl++", "Shift+Ctrl+"}) {
        EXPECT_FALSE(parseAccelerator(text, "linux")) << text;
    }
}

} // namespace
} // namespace qm
