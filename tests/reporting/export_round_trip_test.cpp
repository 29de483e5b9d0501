// The exports read back by independent readers: the JSON of five years of
// history gives back every record, and the CSV opens in Python's csv module.

#include "../../bench/history_generator.h"
#include "planning/scoped_time_zone.h"
#include "reporting/export_document.h"
#include "reporting/history_csv.h"
#include "storage/database_file.h"
#include "storage/storage_fixture.h"
#include "storage/temp_dir.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace qm {
namespace {

using namespace qm::test;

// Null stands for an empty optional. The callers fetch the member with at, which throws when it is
// missing, so a member left out of the export fails the test instead of reading as empty.
template <class T> std::optional<T> optional(const Json& j) {
    return j.is_null() ? std::nullopt : std::optional<T>(j.get<T>());
}

// Called by each reader but readEvent, which takes a timestamp in place of these three instants.
template <class Record> void readCommon(const Json& j, Record& r) {
    r.id = j.at("id");
    r.createdAt = j.at("createdAt");
    r.updatedAt = j.at("updatedAt");
    r.deletedAt = optional<Instant>(j.at("deletedAt"));
}

// Like the readers that follow, this spells out the member names instead of reusing code from the
// export, so a renamed or retyped member shows up as a throw or a difference.
Project readProject(const Json& j) {
    Project p;
    readCommon(j, p);
    p.name = j.at("name");
    p.colour = j.at("colour");
    p.icon = j.at("icon");
    p.nextStep = j.at("nextStep");
    p.status = j.at("status");
    p.rotationWeight = j.at("rotationWeight");
    p.sortOrder = j.at("sortOrder");
    return p;
}

Task readTask(const Json& j) {
    Task t;
    readCommon(j, t);
    t.projectId = optional<std::string>(j.at("projectId"));
    t.title = j.at("title");
    t.done = j.at("done");
    t.doneAt = optional<Instant>(j.at("doneAt"));
    t.urgency = j.at("urgency");
    t.dueDate = optional<std::string>(j.at("dueDate"));
    t.size = j.at("size");
    t.sortOrder = j.at("sortOrder");
    return t;
}

Habit readHabit(const Json& j) {
    Habit h;
    readCommon(j, h);
    h.name = j.at("name");
    h.anchor = j.at("anchor");
    h.fullVersion = j.at("fullVersion");
    h.tinyVersion = j.at("tinyVersion");
    h.type = j.at("type");
    h.fixedTime = optional<std::string>(j.at("fixedTime"));
    h.defaultMinutes = j.at("defaultMinutes");
    h.category = j.at("category");
    h.icon = j.at("icon");
    h.active = j.at("active");
    return h;
}

HabitLog readHabitLog(const Json& j) {
    HabitLog l;
    readCommon(j, l);
    l.habitId = j.at("habitId");
    l.date = j.at("date");
    l.result = j.at("result");
    return l;
}

DayPlan readDayPlan(const Json& j) {
    DayPlan p;
    readCommon(j, p);
    p.date = j.at("date");
    p.energyLevel = j.at("energyLevel");
    p.focusProjectIds = j.at("focusProjectIds").get<std::vector<std::string>>();
    p.reflection = j.at("reflection");
    p.sessionStartedAt = optional<Instant>(j.at("sessionStartedAt"));
    p.sessionMinutes = optional<std::int64_t>(j.at("sessionMinutes"));
    return p;
}

// Six members may be null: the three links, and the actual start, end and minutes. A block that
// never ran must come back with no actual minutes, which is not the same as 0.
Block readBlock(const Json& j) {
    Block b;
    readCommon(j, b);
    b.dayPlanId = j.at("dayPlanId");
    b.kind = j.at("kind");
    b.projectId = optional<std::string>(j.at("projectId"));
    b.habitId = optional<std::string>(j.at("habitId"));
    b.taskId = optional<std::string>(j.at("taskId"));
    b.label = j.at("label");
    b.anchored = j.at("anchored");
    b.plannedStart = j.at("plannedStart");
    b.plannedMinutes = j.at("plannedMinutes");
    b.sortOrder = j.at("sortOrder");
    b.actualStart = optional<Instant>(j.at("actualStart"));
    b.actualEnd = optional<Instant>(j.at("actualEnd"));
    b.actualMinutes = optional<std::int64_t>(j.at("actualMinutes"));
    b.status = j.at("status");
    return b;
}

ParkingItem readParkingItem(const Json& j) {
    ParkingItem i;
    readCommon(j, i);
    i.text = j.at("text");
    i.projectId = optional<std::string>(j.at("projectId"));
    i.status = j.at("status");
    return i;
}

EventRecord readEvent(const Json& j) {
    EventRecord e;
    e.id = j.at("id");
    e.type = j.at("type");
    // Taken over whole as JSON, so nested values are compared too.
    e.payload = j.at("payload");
    e.timestamp = j.at("timestamp");
    return e;
}

// Compares by position, so the export must list records in the order the repository returns them.
// A failed assert leaves this function but not the test, so the other lists are still compared;
// the trace names the list that differs.
template <class Record>
void expectSameRecords(const Json& list, Record (*read)(const Json&),
                       const std::vector<Record>& stored, const char* member) {
    SCOPED_TRACE(member);
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        ASSERT_EQ(read(list[i]), stored[i]) << "at " << i;
    }
}

TEST(ExportRoundTrip, FiveYearsOfHistoryParseBackToTheSameRecords) {
    // Set before the history is made, so that the generator, the clock time below and the export
    // all run under one zone.
    ScopedTimeZone zone("Europe/Berlin");
    TempDir dir;
    const std::string path = dir.file("quillmoth.db");
    const auto made = bench::generateHistory(path, "2026-06-15");
    const Instant now = clockTimeOn("2026-06-15", "09:00");
    // Opens the file the generator has filled. The clock answers with the same instant each time,
    // so what is written from here on does not depend on when the test runs.
    const auto repos = openRepositories(path, true, {[now] { return now; }, newId});
    // One plain and one nested value, so the comparison of settings at the end covers both shapes.
    repos->settings.set("theme", "dark");
    repos->settings.set("workingHours", Json{{"start", "09:00"}, {"end", "17:30"}});

    const Json doc = Json::parse(buildExport(*repos, now));

    std::vector<std::string> members;
    for (const auto& [name, value] : doc.items()) {
        members.push_back(name);
    }
    // Not alphabetical, so this fixes the order of the members as well as their names. It relies
    // on Json keeping the order it parsed.
    EXPECT_EQ(members, (std::vector<std::string>{"app", "formatVersion", "exportedAt", "projects",
                                                 "tasks", "habits", "habitLogs", "dayPlans",
                                                 "blocks", "parkingItems", "events", "settings"}));
    EXPECT_EQ(doc["app"], "quillmoth");
    EXPECT_EQ(doc["formatVersion"], 1);
    const auto plans = repos->dayPlans.list(100'000);
    // Checked before the ids are used: the expected blocks are fetched by plan, and a plan missing
    // here would take its blocks out of the expected side.
    ASSERT_EQ(static_cast<int>(plans.size()), made.plans);
    std::vector<std::string> planIds;
    for (const auto& p : plans) {
        planIds.push_back(p.id);
    }
    expectSameRecords(doc["projects"], readProject, repos->projects.list(true), "projects");
    expectSameRecords(doc["tasks"], readTask, repos->tasks.listAll(), "tasks");
    expectSameRecords(doc["habits"], readHabit, repos->habits.list(true), "habits");
    expectSameRecords(doc["habitLogs"], readHabitLog,
                      repos->habitLogs.listRange("0000-01-01", "9999-12-31"), "habitLogs");
    expectSameRecords(doc["dayPlans"], readDayPlan, plans, "dayPlans");
    expectSameRecords(doc["blocks"], readBlock, repos->blocks.listByPlans(planIds), "blocks");
    expectSameRecords(doc["parkingItems"], readParkingItem, repos->parking.list(), "parkingItems");
    expectSameRecords(doc["events"], readEvent, repos->events.listAll(), "events");
    // Counted against the generator too, because the comparisons above would also pass if the
    // store and the export lacked the same records.
    EXPECT_EQ(doc["blocks"].size(), static_cast<std::size_t>(made.blocks));
    EXPECT_EQ(doc["events"].size(), static_cast<std::size_t>(made.events));
    EXPECT_EQ(doc["settings"], repos->settings.getAll());
}

class CsvReaderTest : public StorageTest {
protected:
    ScopedTimeZone zone{"Europe/Berlin"};
};

// What a spreadsheet sees: Python's csv module splits the fields back out.
TEST_F(CsvReaderTest, PythonsCsvModuleReadsTheColumnsAndFieldsBack) {
    // A trial run with its output thrown away. A machine without a working python3 skips the test
    // instead of failing it.
    if (std::system("python3 -c 'import csv, json' > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3 with its csv module is not available";
    }
    // Among these are the texts that could break a row: separators, quotes, line breaks and a lone
    // carriage return, which Python's reader takes as the end of a row unless it is quoted.
    const std::vector<std::string> reflections = {
        "plain",          "",
        "a, b and c",     "quote \" inside",
        "\"all quoted\"", "two\nlines, \"both\"",
        "ünïcödé ✓ 🌱",    "trailing comma,",
        "only\rreturn",   "\r",
    };
    for (std::size_t i = 0; i < reflections.size(); ++i) {
        // One plan a day from 2025-01-01, with energy high for even i and low for odd, so a row
        // shifted by one shows in two columns.
        const DayPlan p = repos.dayPlans.upsert(addDays("2025-01-01", static_cast<int>(i)),
                                                i % 2 ? "low" : "high", {});
        repos.dayPlans.setReflection(p.id, reflections[i]);
    }
    TempDir dir;
    const std::string csvPath = dir.file("history.csv");
    const std::string jsonPath = dir.file("rows.json");
    writeBytes(csvPath, buildHistoryCsv(repos));
    // The empty newline argument stops Python from translating line ends, so those inside quoted
    // fields reach the csv module as written. The rows come back as JSON, which spares this side a
    // CSV parser.
    const std::string command = "python3 -c 'import csv, json, sys\n"
                                "with open(sys.argv[1], newline=\"\", encoding=\"utf-8\") as f:\n"
                                "    rows = list(csv.reader(f))\n"
                                "with open(sys.argv[2], \"w\", encoding=\"utf-8\") as out:\n"
                                "    json.dump(rows, out)' " +
                                csvPath + " " + jsonPath;
    ASSERT_EQ(std::system(command.c_str()), 0);

    const Json rows = Json::parse(readBytes(jsonPath));
    // Ten texts and the header make 11 rows; an unquoted line break would raise that number, as an
    // unquoted comma would raise the nine fields below.
    ASSERT_EQ(rows.size(), reflections.size() + 1);
    EXPECT_EQ(rows[0], Json::parse(R"(["date","energy","focus_minutes","work_blocks_done",
        "habits_kept","tiny_habits","breadcrumbs_saved","thoughts_captured","reflection"])"));
    for (std::size_t i = 0; i < reflections.size(); ++i) {
        SCOPED_TRACE(reflections[i]);
        // Row 0 is the header. The days must run from the oldest on for this index to match.
        const Json& row = rows[i + 1];
        ASSERT_EQ(row.size(), 9u);
        EXPECT_EQ(row[0], addDays("2025-01-01", static_cast<int>(i)));
        EXPECT_EQ(row[1], i % 2 ? "low" : "high");
        // The csv module hands back text, so the number is compared as a string; these days have
        // no blocks and so no minutes.
        EXPECT_EQ(row[2], "0");
        EXPECT_EQ(row[8], reflections[i]);
    }
}

} // namespace
} // namespace qm
