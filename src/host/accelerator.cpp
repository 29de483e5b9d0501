/*
 * Splits a shortcut text at each plus sign, taking the last part as the key and the parts before
 * it as modifiers. Formatting compares the words as written, while matching and parsing lower the
 * modifiers first. All three resolve CommandOrControl and CmdOrCtrl by os: Command on macOS,
 * Control elsewhere.
 */
#include "host/accelerator.h"

#include "model/unicode_text.h"

#include <set>
#include <vector>

namespace qm {
namespace {

// Never returns an empty list, which the callers rely on when they use back() and end() - 1. An
// empty text gives one empty part, and "Ctrl+" gives "Ctrl" and an empty key.
std::vector<std::string> splitParts(const std::string& text) {
    std::vector<std::string> parts;
    std::string current;
    for (const char c : text) {
        if (c == '+') {
            parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    parts.push_back(current);
    return parts;
}

std::string macSymbol(const std::string& part) {
    if (part == "CommandOrControl" || part == "CmdOrCtrl" || part == "Command" || part == "Cmd") {
        return "⌘";
    }
    if (part == "Control" || part == "Ctrl") {
        return "⌃";
    }
    if (part == "Shift") {
        return "⇧";
    }
    if (part == "Alt" || part == "Option") {
        return "⌥";
    }
    return part;
}

} // namespace

std::string formatAccelerator(const std::string& text, const std::string& os) {
    std::string out;
    bool first = true;
    for (const std::string& part : splitParts(text)) {
        if (os == "macos") {
            // The macOS form has no separators: "CmdOrCtrl+Shift+P" becomes "⌘⇧P", where other
            // systems get "Ctrl+Shift+P".
            out += macSymbol(part);
            continue;
        }
        if (!first) {
            out += "+";
        }
        first = false;
        out += (part == "CommandOrControl" || part == "CmdOrCtrl") ? "Ctrl" : part;
    }
    return out;
}

bool matchesAccelerator(const KeyPress& press, const std::string& text, const std::string& os) {
    std::vector<std::string> parts = splitParts(text);
    for (std::string& part : parts) {
        part = lowerCase(part);
    }
    const std::string key = parts.back();
    const std::set<std::string> modifiers(parts.begin(), parts.end() - 1);
    const auto has = [&](const char* word) { return modifiers.count(word) > 0; };
    const bool mac = os == "macos";
    const bool either = has("commandorcontrol") || has("cmdorctrl");

    const bool wantCommand = has("command") || has("cmd") || (either && mac);
    const bool wantControl = has("control") || has("ctrl") || (either && !mac);
    const bool wantShift = has("shift");
    const bool wantAlt = has("alt") || has("option");
    // The modifiers must match exactly, so one held in addition also refuses: "Ctrl+P" does not
    // match Control+Shift+P.
    if (press.meta != wantCommand || press.control != wantControl || press.shift != wantShift ||
        press.alt != wantAlt) {
        return false;
    }
    // The space bar's key value is " ", so its code supplies the word that "Space" lowers to.
    const std::string word = press.code == "Space" ? "space" : lowerCase(press.key);
    // The physical code is a second chance for layouts where the key gives another character: code
    // "KeyP" lowers to "keyp", which equals "key" plus "p".
    return word == key || lowerCase(press.code) == "key" + key;
}

std::optional<AcceleratorParts> parseAccelerator(const std::string& text, const std::string& os) {
    const std::vector<std::string> parts = splitParts(text);
    AcceleratorParts out;
    out.key = parts.back();
    // A text that is empty or ends in a plus sign, such as "Ctrl+", has no key to grab.
    if (out.key.empty()) {
        return std::nullopt;
    }
    const bool mac = os == "macos";
    for (auto it = parts.begin(); it != parts.end() - 1; ++it) {
        const std::string word = lowerCase(*it);
        if (word == "commandorcontrol" || word == "cmdorctrl") {
            (mac ? out.meta : out.control) = true;
        } else if (word == "command" || word == "cmd") {
            out.meta = true;
        } else if (word == "control" || word == "ctrl") {
            out.control = true;
        } else if (word == "shift") {
            out.shift = true;
        } else if (word == "alt" || word == "option") {
            out.alt = true;
        } else {
            // One unknown word refuses the whole text, so a grab is never made with fewer
            // modifiers than were written.
            return std::nullopt;
        }
    }
    return out;
}

} // namespace qm
