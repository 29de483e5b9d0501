#pragma once
// Screen addresses of the main window: a path with an optional query, such as
// "/help?topic=timer" or "/projects/<id>".

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct Location {
    std::string path = "/";
    std::map<std::string, std::string> query;
};

struct RouteMatch {
    std::string screen;                        // e.g. "today", "projectDetail"
    std::map<std::string, std::string> params; // ":id" and ":date" segments
    bool inShell = true;                       // framed by the application shell
};

struct RouteEntry {
    std::string pattern; // "/projects/:id"
    std::string screen;
    bool inShell;
};

// The table in match order.
const std::vector<RouteEntry>& routeTable();

// Splits "path?query" (query values percent-decoded, '+' as space). An empty
// text is the index path.
Location parseLocation(const std::string& target);
std::string formatLocation(const Location& location);

// Nothing when no route has that path; callers then go to "/".
std::optional<RouteMatch> matchRoute(const std::string& path);

// What an address finally shows: unknown paths become "/", and "/" becomes
// "/onboarding" until the welcome tour is done.
Location resolveLocation(const Location& requested, bool onboardingDone);

} // namespace qm
