// Window roles, the route table and the router's history.

#include "ui/route_table.h"
#include "ui/router.h"
#include "ui/window_role.h"

#include <gtest/gtest.h>

using namespace qm;

// Checks navigation at three levels: how a URL fragment picks a window role, how a path finds its
// screen and parameters, and what the router keeps in its history. The first two are free
// functions fed from tables, with the failing input printed beside the result. A location string
// passes through parseLocation, then resolveLocation, which also takes whether onboarding is done,
// and formatLocation writes it back as text. The last test walks one Router through a single
// history, so each of its steps depends on those before it.
TEST(WindowRole, ComesFromTheFragmentByPrefix) {
    const std::pair<const char*, WindowRole> cases[] = {
        {"#/mini", WindowRole::Mini},
        {"#/mini?x=1", WindowRole::Mini},
        {"#/minis", WindowRole::Mini},
        {"#/capture", WindowRole::Capture},
        {"#/capture/x", WindowRole::Capture},
        {"#/Mini", WindowRole::Main},
        {"", WindowRole::Main},
        {"#/", WindowRole::Main},
        {"#/focus", WindowRole::Main},
        {"/mini", WindowRole::Main},
    };
    for (const auto& [fragment, role] : cases) {
        EXPECT_EQ(windowRoleFor(fragment), role) << fragment;
    }
    EXPECT_EQ(windowRoleName(WindowRole::Capture), "capture");
}

TEST(RouteTable, MatchesEveryPathWithItsParameters) {
    struct Case {
        const char* path;
        const char* screen;
        bool inShell;
        std::map<std::string, std::string> params;
    };
    // "/habits/new" and "/habits/h9" have the same shape, so the fixed word has to win over the
    // parameter. Otherwise the first would come back as habitEdit with the id "new".
    const Case cases[] = {
        {"/onboarding", "onboarding", false, {}},
        {"/", "today", true, {}},
        {"/focus", "focus", true, {}},
        {"/plan", "plan", true, {}},
        {"/tasks", "tasks", true, {}},
        {"/projects", "projects", true, {}},
        {"/projects/abc-1", "projectDetail", true, {{"id", "abc-1"}}},
        {"/habits", "habits", true, {}},
        {"/habits/new", "habitNew", true, {}},
        {"/habits/h9", "habitEdit", true, {{"id", "h9"}}},
        {"/parking", "parking", true, {}},
        {"/summary", "summary", true, {}},
        {"/summary/2025-03-14", "summaryDay", true, {{"date", "2025-03-14"}}},
        {"/history", "history", true, {}},
        {"/calendar", "calendar", true, {}},
        {"/help", "help", true, {}},
        {"/shutdown", "shutdown", true, {}},
        {"/settings", "settings", true, {}},
    };
    for (const auto& c : cases) {
        const auto match = matchRoute(c.path);
        ASSERT_TRUE(match) << c.path;
        EXPECT_EQ(match->screen, c.screen) << c.path;
        EXPECT_EQ(match->inShell, c.inShell) << c.path;
        EXPECT_EQ(match->params, c.params) << c.path;
    }
    // A parameter covers exactly one segment, so "/projects/a/b" finds nothing, and matching is
    // case-sensitive. The empty path is unknown here; it becomes "/" only in parseLocation.
    for (const char* unknown : {"/nowhere", "/projects/a/b", "/Focus", "", "/summary/x/y"}) {
        EXPECT_FALSE(matchRoute(unknown)) << unknown;
    }
}

TEST(RouteTable, ParsesQueriesAndResolvesTheIndex) {
    const auto help = parseLocation("/help?topic=timer&q=pause%20it+now");
    EXPECT_EQ(help.path, "/help");
    EXPECT_EQ(help.query.at("topic"), "timer");
    EXPECT_EQ(help.query.at("q"), "pause it now");
    EXPECT_EQ(parseLocation("/plan?new=1&minutes=90").query.at("minutes"), "90");
    EXPECT_EQ(parseLocation("").path, "/");
    // A key without "=" is still present with an empty value. If it were dropped, at() would throw
    // here.
    EXPECT_EQ(parseLocation("/plan?new").query.at("new"), "");

    // An unknown path falls back to the index, and the index rule then applies: the same
    // "/nowhere" ends at "/" or at "/onboarding" depending on the flag.
    EXPECT_EQ(resolveLocation(parseLocation("/nowhere"), true).path, "/");
    EXPECT_EQ(resolveLocation(parseLocation("/nowhere"), false).path, "/onboarding");
    EXPECT_EQ(resolveLocation(parseLocation("/"), false).path, "/onboarding");
    // Only the index looks at the welcome tour.
    EXPECT_EQ(resolveLocation(parseLocation("/settings"), false).path, "/settings");
    EXPECT_EQ(formatLocation(parseLocation("/help?q=a b")), "/help?q=a%20b");
}

TEST(Router, IndexRedirectIsNotKeptInTheBackHistory) {
    Router router;
    router.setOnboardingDone(false);
    router.reset(QStringLiteral("/settings"));
    // The index gives way to "/onboarding" in the same entry, leaving settings and onboarding in
    // the history. One back() therefore reaches settings and nothing is left behind it.
    router.navigate(QStringLiteral("/"));
    EXPECT_EQ(router.path(), QStringLiteral("/onboarding"));
    EXPECT_FALSE(router.inShell());
    router.back();
    EXPECT_EQ(router.path(), QStringLiteral("/settings")) << "back skips the replaced index";
    EXPECT_FALSE(router.canGoBack());

    router.setOnboardingDone(true);
    router.navigate(QStringLiteral("/projects/p1"));
    EXPECT_EQ(router.screen(), QStringLiteral("projectDetail"));
    EXPECT_EQ(router.params().value(QStringLiteral("id")).toString(), QStringLiteral("p1"));
    // Replacing overwrites the project entry instead of adding one, so the next back() lands on
    // settings and not on the project.
    router.replace(QStringLiteral("/help?topic=timer"));
    EXPECT_EQ(router.query().value(QStringLiteral("topic")).toString(), QStringLiteral("timer"));
    router.back();
    EXPECT_EQ(router.path(), QStringLiteral("/settings"));
    router.navigate(QStringLiteral("/nowhere"));
    EXPECT_EQ(router.screen(), QStringLiteral("today"));
}
