/*
 * Checks how stored column values become typed fields when a column is null, absent, of another
 * type or damaged. Rows are built by hand, so no database is involved. The first tests cover the
 * single-value readers, and the later ones cover the readers that build whole tasks, plans,
 * events, blocks, projects and habits, where unusable values turn into defaults or are pulled into
 * range instead of raising an error.
 */
#include "storage/row_reader.h"

#include <gtest/gtest.h>
#include <limits>

namespace qm {
namespace {

// True means equal to one, not merely non-zero: 2 and -1 are false, and a real 1.0 is true. Text
// has to match exactly, so neither the word true nor a one with a leading space passes.
TEST(RowReader, OnlyIntegerOneAndTextOneAreTrue) {
    const std::vector<std::pair<SqlValue, bool>> cases = {
        {std::int64_t{1}, true},
        {std::string("1"), true},
        {1.0, true},
        {std::int64_t{0}, false},
        {std::int64_t{2}, false},
        {std::int64_t{-1}, false},
        {std::string("true"), false},
        {std::string("0"), false},
        {std::string(""), false},
        {std::string(" 1"), false},
        {0.5, false},
        {nullptr, false},
    };
    for (const auto& [value, expected] : cases) {
        // The index printed on failure is that of the held type within SqlValue, not the position
        // in the table of cases.
        EXPECT_EQ(rows::boolean(SqlRow{{"done", value}}, "done"), expected)
            << "index " << value.index();
    }
    // An absent column reads as false, the same as a null one.
    EXPECT_FALSE(rows::boolean(SqlRow{}, "done"));
}

// The plain readers turn null into an empty string or zero, so callers that must tell null from a
// real empty value need the optional ones.
TEST(RowReader, NullsReadAsEmptyTextOrNothing) {
    const SqlRow row{{"title", nullptr}, {"n", nullptr}};
    EXPECT_EQ(rows::text(row, "title"), "");
    EXPECT_EQ(rows::optionalText(row, "title"), std::nullopt);
    EXPECT_EQ(rows::integer(row, "n"), 0);
    EXPECT_EQ(rows::optionalInteger(row, "n"), std::nullopt);
    EXPECT_EQ(rows::optionalText(row, "missing"), std::nullopt);
}

TEST(RowReader, NumbersSurviveWhateverTypeTheyWereStoredAs) {
    const SqlRow row{{"big", std::int64_t{1'767'225'600'123}},
                     {"real", 2.0},
                     {"half", 2.5},
                     {"text", std::string("42")},
                     {"junk", std::string("4x")}};
    EXPECT_EQ(rows::integer(row, "big"), 1'767'225'600'123);
    EXPECT_EQ(rows::integer(row, "real"), 2);
    // Halves round up here: 2.5 gives 3, where truncation or rounding to even would give 2.
    EXPECT_EQ(rows::integer(row, "half"), 3);
    EXPECT_EQ(rows::integer(row, "text"), 42);
    // The whole text has to be a number; the leading 4 is not salvaged from 4x.
    EXPECT_EQ(rows::optionalInteger(row, "junk"), std::nullopt);
    EXPECT_DOUBLE_EQ(rows::real(row, "half"), 2.5);
    EXPECT_DOUBLE_EQ(rows::real(row, "big"), 1'767'225'600'123.0);
}

TEST(RowReader, JsonFallsBackWhenNotTextOrNotParsable) {
    // An array as fallback is easy to tell from a null or an empty object, so a failed read cannot
    // pass by accident.
    const Json fallback = Json::array();
    const std::vector<std::pair<SqlValue, Json>> cases = {
        {std::string("[\"a\",\"b\"]"), Json::array({"a", "b"})},
        {std::string("{\"x\":1}"), Json{{"x", 1}}},
        {std::string("not json"), fallback},
        {std::string("[1,"), fallback},
        {std::string(""), fallback},
        {std::int64_t{5}, fallback},
        {nullptr, fallback},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(rows::json(SqlRow{{"v", value}}, "v", fallback), expected);
    }
}

TEST(RowReader, TaskUrgencyAndSizeDefaultWhenEmpty) {
    // Empty text and null both lead to the defaults, one tried on each field. Most task columns
    // are left out, so the reader must also cope with absent ones.
    const SqlRow row{{"id", std::string("t")},
                     {"urgency", std::string("")},
                     {"size", nullptr},
                     {"project_id", nullptr},
                     {"done", std::int64_t{1}}};
    const Task t = rows::task(row);
    EXPECT_EQ(t.urgency, "soon");
    EXPECT_EQ(t.size, "quick");
    EXPECT_EQ(t.projectId, std::nullopt);
    EXPECT_TRUE(t.done);
}

TEST(RowReader, FocusProjectsAndPayloadsFallBackToEmpty) {
    // A bad element costs only itself: the 7 and the null are dropped and p1 stays. Text that does
    // not parse, or parses to an object, gives an empty list.
    const std::vector<std::pair<std::string, std::vector<std::string>>> ids = {
        {"[\"p1\",\"p2\"]", {"p1", "p2"}},
        {"oops", {}},
        {"{\"p1\":true}", {}},
        {"[\"p1\",7,null]", {"p1"}},
    };
    for (const auto& [stored, expected] : ids) {
        EXPECT_EQ(rows::dayPlan(SqlRow{{"focus_project_ids", stored}}).focusProjectIds, expected)
            << stored;
    }
    // Three of these four are valid JSON but not objects, and they are replaced just like the
    // broken one.
    for (const std::string stored : {"{broken", "[1,2]", "\"text\"", "null"}) {
        EXPECT_EQ(rows::event(SqlRow{{"payload", stored}}).payload, Json::object()) << stored;
    }
    // The keys are deliberately not alphabetical, so the dump shows that reading keeps their
    // stored order.
    EXPECT_EQ(rows::event(SqlRow{{"payload", std::string("{\"b\":1,\"a\":2}")}}).payload.dump(),
              "{\"b\":1,\"a\":2}");
}

// Whole numbers outside a field's range move to its nearest bound: -5 actual minutes become 0, and
// the largest integer becomes 1440 planned minutes. 1e300 does not fit a 64-bit integer, so it
// reads as no value instead of being clamped.
TEST(RowReader, DamagedNumbersArePulledIntoTheRangesThePlanCountsWith) {
    constexpr std::int64_t big = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t small = std::numeric_limits<std::int64_t>::min();
    const Block b = rows::block(SqlRow{{"planned_start", small},
                                       {"planned_minutes", big},
                                       {"sort_order", small},
                                       {"actual_start", big},
                                       {"actual_end", 1e300},
                                       {"actual_minutes", std::int64_t{-5}}});
    EXPECT_EQ(b.plannedStart, 0);
    EXPECT_EQ(b.plannedMinutes, 24 * 60);
    EXPECT_EQ(b.sortOrder, -1'000'000'000);
    EXPECT_EQ(b.actualStart, 253'402'300'799'999);
    EXPECT_EQ(b.actualEnd, std::nullopt); // not a whole number at all
    EXPECT_EQ(b.actualMinutes, 0);

    // Values within range pass through unchanged, including a negative sort order, whose lower
    // bound is not zero.
    const Block sound = rows::block(SqlRow{{"planned_start", std::int64_t{1'767'225'600'123}},
                                           {"planned_minutes", std::int64_t{40}},
                                           {"sort_order", std::int64_t{-3}}});
    EXPECT_EQ(sound.plannedStart, 1'767'225'600'123);
    EXPECT_EQ(sound.plannedMinutes, 40);
    EXPECT_EQ(sound.sortOrder, -3);

    // The other readers must apply the same limits, so each is tried with an extreme integer.
    EXPECT_EQ(rows::task(SqlRow{{"sort_order", big}}).sortOrder, 1'000'000'000);
    EXPECT_EQ(rows::project(SqlRow{{"sort_order", small}}).sortOrder, -1'000'000'000);
    EXPECT_EQ(rows::habit(SqlRow{{"default_minutes", big}}).defaultMinutes, 24 * 60);
    const DayPlan plan =
        rows::dayPlan(SqlRow{{"session_minutes", small}, {"session_started_at", big}});
    EXPECT_EQ(plan.sessionMinutes, 0);
    EXPECT_EQ(plan.sessionStartedAt, 253'402'300'799'999);
}

} // namespace
} // namespace qm
