/*
 * Checks the rules that decide what a day is spent on. Suggested projects are the live, active
 * ones ranked by weight times idle days, with ties broken by a turn that moves on with the day of
 * the year. Further rules put a chosen project first in such a list, read from logged events
 * whether a day was closed and what was picked for the next, and find the project with the
 * smallest share of past blocks. Inputs are plain values and day keys, so only the tests about
 * clock changes set a time zone.
 */
#include "planning/focus_selection.h"
#include "model/time.h"
#include "scoped_time_zone.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qm {
namespace {

using Ids = std::vector<std::string>;

// Status and deletion are left at their defaults, which count as active and live. The default
// weight of 1 makes the score equal the idle days.
Project project(const std::string& id, std::int64_t sortOrder, double weight = 1) {
    Project p;
    p.id = id;
    p.name = id;
    p.sortOrder = sortOrder;
    p.rotationWeight = weight;
    return p;
}

TEST(SuggestFocusProjects, EquallyIdleProjectsTakeTurnsDayByDay) {
    // Listed out of order: the rotation follows sortOrder.
    const std::vector<Project> projects = {project("third", 3), project("first", 1),
                                           project("second", 2)};
    // No project has been worked on, so all scores tie and the turn decides. January 1 is day 0
    // and starts at index 0 of the sorted list; January 3 is day 2, starts at "third" and wraps
    // round to "first".
    EXPECT_EQ(suggestFocusProjects(projects, {}, "2025-01-01", 2), (Ids{"first", "second"}));
    EXPECT_EQ(suggestFocusProjects(projects, {}, "2025-01-02", 2), (Ids{"second", "third"}));
    EXPECT_EQ(suggestFocusProjects(projects, {}, "2025-01-03", 2), (Ids{"third", "first"}));
    EXPECT_EQ(suggestFocusProjects(projects, {}, "2025-01-04", 2), (Ids{"first", "second"}));
}

TEST(SuggestFocusProjects, ProjectWorkedTodayComesLast) {
    const std::vector<Project> projects = {project("a", 0), project("b", 1), project("c", 2)};
    const LastWorkedMap today = {{"a", "2025-01-01"}};
    // Project a has 0 idle days and scores 0, while the projects without an entry score above
    // that. It is moved to the end, not dropped, as the call for three shows.
    EXPECT_EQ(suggestFocusProjects(projects, today, "2025-01-01", 2), (Ids{"b", "c"}));
    EXPECT_EQ(suggestFocusProjects(projects, today, "2025-01-01", 3), (Ids{"b", "c", "a"}));
    // Among equal scores of 0 it still ranks by the day's turn.
    const LastWorkedMap allToday = {{"a", "2025-01-02"}, {"b", "2025-01-02"}, {"c", "2025-01-02"}};
    // January 2 is day 1, so the turn starts at index 1, which is b.
    EXPECT_EQ(suggestFocusProjects(projects, allToday, "2025-01-02", 2), (Ids{"b", "c"}));
}

TEST(SuggestFocusProjects, ScoreIsWeightTimesIdleDaysCappedAtSeven) {
    // The cap applies to the days before the weight is multiplied in, so a project of weight 2 can
    // score above 7.
    const std::vector<Project> projects = {project("heavy", 0, 2), project("light", 1, 1)};
    const LastWorkedMap lastWorked = {{"heavy", "2025-03-08"}, {"light", "2025-03-02"}};
    // 2 x 2 days = 4 loses to 1 x min(7, 8 days) = 7.
    EXPECT_EQ(suggestFocusProjects(projects, lastWorked, "2025-03-10", 1), (Ids{"light"}));
    // Three idle days make 6: still behind.
    const LastWorkedMap closer = {{"heavy", "2025-03-07"}, {"light", "2025-03-02"}};
    EXPECT_EQ(suggestFocusProjects(projects, closer, "2025-03-10", 2), (Ids{"light", "heavy"}));
    // Four make 8.
    const LastWorkedMap further = {{"heavy", "2025-03-06"}, {"light", "2025-03-02"}};
    EXPECT_EQ(suggestFocusProjects(projects, further, "2025-03-10", 2), (Ids{"heavy", "light"}));
}

TEST(SuggestFocusProjects, ZeroOrNegativeWeightScoresNothing) {
    const std::vector<Project> projects = {project("zero", 0, 0), project("negative", 1, -3),
                                           project("yesterday", 2, 1)};
    const LastWorkedMap lastWorked = {{"yesterday", "2025-01-01"}};
    // A negative weight counts as 0 and does not rank below it. Both scores are 0, and on day 1
    // the turn starts at index 1, so "negative" comes before "zero"; a kept negative score would
    // reverse them.
    EXPECT_EQ(suggestFocusProjects(projects, lastWorked, "2025-01-02", 3),
              (Ids{"yesterday", "negative", "zero"}));
}

TEST(SuggestFocusProjects, LastWorkedInTheFutureCountsAsToday) {
    const std::vector<Project> projects = {project("a", 0), project("b", 1)};
    const LastWorkedMap lastWorked = {{"a", "2025-02-01"}, {"b", "2025-01-01"}};
    // The raw difference for a is minus 31 days. It is raised to 0, which ties with b, and on day
    // 0 the turn puts a first. Without that floor a would fall behind b.
    EXPECT_EQ(suggestFocusProjects(projects, lastWorked, "2025-01-01", 2), (Ids{"a", "b"}));
}

TEST(SuggestFocusProjects, OnlyLiveActiveProjectsAndAPositiveCount) {
    Project archived = project("archived", 0);
    archived.status = "archived";
    Project deleted = project("deleted", 1);
    deleted.deletedAt = 5;
    const std::vector<Project> projects = {archived, deleted, project("live", 2)};
    // Filtering comes before counting, so asking for three gives just the one project that
    // qualifies, with no filler.
    EXPECT_EQ(suggestFocusProjects(projects, {}, "2025-01-01", 3), (Ids{"live"}));
    EXPECT_TRUE(suggestFocusProjects(projects, {}, "2025-01-01", 0).empty());
    EXPECT_TRUE(suggestFocusProjects(projects, {}, "2025-01-01", -1).empty());
    EXPECT_TRUE(suggestFocusProjects({archived, deleted}, {}, "2025-01-01", 2).empty());
}

TEST(PutStartWithFirst, ActiveStartWithLeadsAndTheListKeepsItsLength) {
    Project archived = project("archived", 3);
    archived.status = "archived";
    Project deleted = project("deleted", 4);
    deleted.deletedAt = 1;
    const std::vector<Project> projects = {project("a", 0), project("b", 1), project("c", 2),
                                           archived, deleted};
    struct Case {
        const char* name;
        Ids ids;
        std::optional<std::string> startWith;
        int count;
        Ids expected;
    };
    // The chosen project goes in front, its old entry is taken out, and the list is cut to the
    // count: c before a and b with a count of 2 leaves c and a. A count of 0 still leaves the
    // chosen one. When the choice is ignored the ids come back in their given order.
    const std::vector<Case> cases = {
        {"leads though it scored lowest", {"a", "b"}, "c", 2, {"c", "a"}},
        {"already listed: moved to the front", {"a", "b", "c"}, "c", 3, {"c", "a", "b"}},
        {"keeps at least one entry", {"a", "b"}, "c", 0, {"c"}},
        {"archived is ignored", {"a", "b"}, "archived", 2, {"a", "b"}},
        {"deleted is ignored", {"a", "b"}, "deleted", 2, {"a", "b"}},
        {"unknown is ignored", {"a", "b"}, "zzz", 2, {"a", "b"}},
        {"none", {"a", "b"}, std::nullopt, 2, {"a", "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(putStartWithFirst(c.ids, c.startWith, projects, c.count), c.expected) << c.name;
    }
}

// The id is derived from the timestamp, so events in one list need different timestamps to have
// different ids. The type can be replaced to build events that the reader must pass over.
EventRecord dayClosed(Instant timestamp, Json payload, const std::string& type = "day_closed") {
    EventRecord e;
    e.id = "e" + std::to_string(timestamp);
    e.type = type;
    e.payload = std::move(payload);
    e.timestamp = timestamp;
    return e;
}

TEST(ReadDayClose, LaterEventsWinInTimestampOrder) {
    const std::string today = "2025-05-06";
    // Given out of order: the event at 200 is the later one and names no project.
    const std::vector<EventRecord> events = {
        dayClosed(200, {{"date", "2025-05-05"}, {"tomorrow", today}}),
        dayClosed(100, {{"date", "2025-05-05"}, {"tomorrow", today}, {"projectId", "p1"}}),
    };
    // The later event counts as a whole: having no project, it clears the p1 chosen at 100. Going
    // by list order would give p1 instead.
    EXPECT_EQ(readDayClose(events, today), (DayClose{false, std::nullopt}));

    const std::vector<EventRecord> reversed = {
        dayClosed(100, {{"date", "2025-05-05"}, {"tomorrow", today}}),
        dayClosed(200, {{"date", "2025-05-05"}, {"tomorrow", today}, {"projectId", "p1"}}),
    };
    // Here the project arrives with the later event and replaces the earlier absence.
    EXPECT_EQ(readDayClose(reversed, today), (DayClose{false, "p1"}));
}

TEST(ReadDayClose, ClosingTodayAndOtherEvents) {
    const std::string today = "2025-05-06";
    const std::vector<EventRecord> events = {
        dayClosed(100, {{"date", "2025-05-05"}, {"tomorrow", today}, {"projectId", "p1"}}),
        dayClosed(150, {{"tomorrow", today}, {"projectId", "p9"}}, "block_completed"),
        dayClosed(300, {{"date", today}, {"tomorrow", "2025-05-07"}, {"projectId", "p2"}}),
    };
    // The two results come from different fields. An event whose "date" is today marks the day
    // closed, and one whose "tomorrow" is today supplies the project. The event at 300 therefore
    // closes the day without replacing p1, and p9 is passed over because of its event type.
    EXPECT_EQ(readDayClose(events, today), (DayClose{true, "p1"}));
    // Seen from the next day, the same event at 300 supplies p2 but no longer closes the day.
    EXPECT_EQ(readDayClose(events, "2025-05-07"), (DayClose{false, "p2"}));
    EXPECT_EQ(readDayClose({}, today), (DayClose{false, std::nullopt}));

    // A project id that is a number and a payload that is not an object must be read as giving
    // nothing, without an exception.
    const std::vector<EventRecord> odd = {
        dayClosed(100, {{"tomorrow", today}, {"projectId", 42}}),
        dayClosed(200, Json::array()),
    };
    EXPECT_EQ(readDayClose(odd, today), (DayClose{false, std::nullopt}));
}

TEST(LeastSharedProject, SmallestShareThenLongestUnusedThenFirst) {
    struct Case {
        const char* name;
        std::vector<ProjectWeight> candidates;
        // Past blocks, oldest first, so the last position of an id tells how recently it was used.
        Ids history;
        std::optional<std::string> expected;
    };
    // The share is an id's number of past blocks divided by its weight. After A, B, A the shares
    // are 2/2 and 1/1, a tie, and B wins because its last use is older. Candidates without a
    // positive weight are left out first, which also keeps the division away from zero.
    const std::vector<Case> cases = {
        {"weight 2 with one block beats weight 1 with one", {{"A", 2}, {"B", 1}}, {"A", "B"}, "A"},
        {"equal shares: B was used longer ago", {{"A", 2}, {"B", 1}}, {"A", "B", "A"}, "B"},
        {"equal shares: the one used longer ago", {{"A", 1}, {"B", 1}}, {"A", "B"}, "A"},
        {"equal shares, other order", {{"A", 1}, {"B", 1}}, {"B", "A"}, "B"},
        {"never used wins", {{"A", 1}, {"B", 1}}, {"A"}, "B"},
        {"full tie: the earlier candidate", {{"A", 1}, {"B", 1}}, {}, "A"},
        {"no positive weight", {{"A", 0}, {"B", -1}}, {}, std::nullopt},
        {"zero weight takes no turn", {{"Z", 0}, {"B", 1}}, {"B", "B"}, "B"},
        {"no candidates", {}, {"A"}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(leastSharedProject(c.candidates, c.history), c.expected) << c.name;
    }
}

TEST(DayOfYear, CountsFromTheFirstOfJanuaryAlsoOnDaylightSavingDays) {
    const ScopedTimeZone zone("Europe/Berlin");
    // Counting is zero-based. In Berlin March 30 has 23 hours, so midnight on March 31 lies an
    // hour short of 89 full days after January 1, and whole 24-hour pieces would give 88. The last
    // entry is a leap year.
    const std::vector<std::pair<std::string, int>> cases = {
        {"2025-01-01", 0},   {"2025-01-02", 1},   {"2025-03-29", 87},  {"2025-03-30", 88},
        {"2025-03-31", 89},  {"2025-10-25", 297}, {"2025-10-26", 298}, {"2025-10-27", 299},
        {"2025-12-31", 364}, {"2024-12-31", 365},
    };
    for (const auto& [key, expected] : cases) {
        EXPECT_EQ(dayOfYear(key), expected) << key;
    }
    // The exception is caught by hand because its message is checked too. The month must have two
    // digits, so a single one is refused and not read leniently.
    try {
        dayOfYear("2025-3-07");
        FAIL() << "no failure";
    } catch (const ParseError& e) {
        EXPECT_STREQ(e.what(), "Invalid date key: 2025-3-07");
    }
}

TEST(SuggestFocusProjects, TurnsAcrossDaylightSavingChange) {
    const ScopedTimeZone zone("Europe/Berlin");
    const std::vector<Project> projects = {project("a", 0), project("b", 1), project("c", 2)};
    // Day 88 mod 3 = 1, day 89 mod 3 = 2, day 90 mod 3 = 0.
    EXPECT_EQ(suggestFocusProjects(projects, {}, "2025-03-30", 1), (Ids{"b"}));
    EXPECT_EQ(suggestFocusProjects(projects, {}, "2025-03-31", 1), (Ids{"c"}));
    EXPECT_EQ(suggestFocusProjects(projects, {}, "2025-04-01", 1), (Ids{"a"}));
}

} // namespace
} // namespace qm
