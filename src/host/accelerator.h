#pragma once
// Shortcut texts such as "CommandOrControl+Shift+Space": how they are shown,
// whether a key press matches one, and their parts for a global key grab.

#include "host/platform_services.h"

#include <optional>
#include <string>

namespace qm {

// Display form: "⌘⇧Space" on macOS, "Ctrl+Shift+Space" elsewhere.
std::string formatAccelerator(const std::string& text, const std::string& os = detectOs());

// A key press as a window receives it: modifier states, the key value ("P", "é",
// " ") and the physical key code ("KeyP", "Space").
struct KeyPress {
    bool meta = false;
    bool control = false;
    bool shift = false;
    bool alt = false;
    std::string key;
    std::string code;
};

bool matchesAccelerator(const KeyPress& press, const std::string& text,
                        const std::string& os = detectOs());

// What a global key grab needs: the modifiers and the key name as written
// ("Space", "P"). Empty when a modifier word is unknown or the key is missing.
struct AcceleratorParts {
    bool meta = false;
    bool control = false;
    bool shift = false;
    bool alt = false;
    std::string key;

    bool operator==(const AcceleratorParts&) const = default;
};

std::optional<AcceleratorParts> parseAccelerator(const std::string& text,
                                                 const std::string& os = detectOs());

} // namespace qm
