/*
 * Turns address text into a path and query, finds the screen for a path, and writes a location
 * back to text. Paths stay percent-encoded while they are split and compared; only captured
 * parameters are decoded, and query text is decoded on parsing and encoded on formatting. Matching
 * walks one fixed table from the top and takes the first fit, and resolving runs that matching
 * before it applies the onboarding redirect.
 */
#include "ui/route_table.h"

#include <cctype>

namespace qm {
namespace {

// Empty segments are dropped, so "/habits//new/" and "/habits/new" both give habits, new, while
// "/" gives an empty list.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '/') {
            if (!current.empty()) {
                parts.push_back(current);
            }
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        parts.push_back(current);
    }
    return parts;
}

// Returns -1 for a character that is no hex digit; percentDecode tests both digits this way before
// it combines them.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return -1;
}

// A '%' without two hex digits after it is kept as plain text: "%41" becomes "A", while "100%" and
// "%4G" come out unchanged.
std::string percentDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A space becomes %20 and a literal plus becomes %2B, so percentDecode, which reads '+' as a
// space, restores both.
std::string percentEncode(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so a byte above 127 shifts to an index from 0 to 15 and isalnum gets a value in
    // its allowed range.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

} // namespace

const std::vector<RouteEntry>& routeTable() {
    // The first match wins, so "/habits/new" has to stand before "/habits/:id"; after it, "new"
    // would be taken as an id.
    static const std::vector<RouteEntry> table = {
        {"/onboarding", "onboarding", false},
        {"/", "today", true},
        {"/focus", "focus", true},
        {"/plan", "plan", true},
        {"/tasks", "tasks", true},
        {"/projects", "projects", true},
        {"/projects/:id", "projectDetail", true},
        {"/habits", "habits", true},
        {"/habits/new", "habitNew", true},
        {"/habits/:id", "habitEdit", true},
        {"/parking", "parking", true},
        {"/summary", "summary", true},
        {"/summary/:date", "summaryDay", true},
        {"/history", "history", true},
        {"/calendar", "calendar", true},
        {"/help", "help", true},
        {"/shutdown", "shutdown", true},
        {"/settings", "settings", true},
    };
    return table;
}

Location parseLocation(const std::string& target) {
    Location location;
    const auto mark = target.find('?');
    location.path = target.substr(0, mark);
    if (location.path.empty()) {
        location.path = "/";
    }
    if (mark == std::string::npos) {
        return location;
    }
    std::string rest = target.substr(mark + 1);
    std::size_t start = 0;
    while (start <= rest.size()) {
        auto end = rest.find('&', start);
        if (end == std::string::npos) {
            end = rest.size();
        }
        const std::string pair = rest.substr(start, end - start);
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            const std::string key = percentDecode(pair.substr(0, eq));
            const std::string value =
                eq == std::string::npos ? std::string() : percentDecode(pair.substr(eq + 1));
            // A repeated key keeps its last value: "a=1&a=2" stores 2.
            location.query.insert_or_assign(key, value);
        }
        start = end + 1;
    }
    return location;
}

std::string formatLocation(const Location& location) {
    std::string text = location.path;
    char sep = '?';
    for (const auto& [key, value] : location.query) {
        text += sep;
        text += percentEncode(key) + "=" + percentEncode(value);
        sep = '&';
    }
    return text;
}

std::optional<RouteMatch> matchRoute(const std::string& path) {
    const auto parts = splitPath(path);
    // A trailing slash or doubled slashes are not distinct addresses, but only
    // "/" itself is the index.
    if (parts.empty() && path != "/") {
        return std::nullopt;
    }
    for (const auto& entry : routeTable()) {
        const auto patternParts = splitPath(entry.pattern);
        if (patternParts.size() != parts.size()) {
            continue;
        }
        // Built anew for each entry, so parameters captured from a pattern that fails later don't
        // reach the next one.
        RouteMatch match{entry.screen, {}, entry.inShell};
        bool ok = true;
        for (std::size_t i = 0; i < parts.size() && ok; ++i) {
            if (patternParts[i].starts_with(':')) {
                // Decoded after the split, so an encoded slash stays inside its segment:
                // "/projects/a%2Fb" gives the id "a/b".
                match.params[patternParts[i].substr(1)] = percentDecode(parts[i]);
            } else {
                ok = patternParts[i] == parts[i];
            }
        }
        if (ok) {
            return match;
        }
    }
    return std::nullopt;
}

Location resolveLocation(const Location& requested, bool onboardingDone) {
    Location location = requested;
    // An unknown path loses its query too. Because this step runs first, such a path also ends at
    // "/onboarding" while the tour is not done.
    if (!matchRoute(location.path)) {
        location = Location{};
    }
    if (location.path == "/" && !onboardingDone) {
        location = Location{"/onboarding", {}};
    }
    return location;
}

} // namespace qm
