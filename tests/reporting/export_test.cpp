/*
 * Checks the full JSON export, the CSV history and the names given to both files, by filling a
 * test database through the repositories and comparing the text that comes out. Live rows sit
 * beside deleted ones, so a deleted row that leaks into the output breaks a comparison. Expected
 * ids and times follow from the order of the create calls and from the fixture's clock, so adding
 * or moving a call shifts them. Smaller tests cover number form, UTC instants and CSV quoting on
 * their own.
 */
#include "planning/scoped_time_zone.h"
#include "reporting/export_document.h"
#include "reporting/export_files.h"
#include "reporting/export_records.h"
#include "reporting/history_csv.h"
#include "storage/storage_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm {
namespace {

using namespace qm::test;

// The zone is fixed because local days decide the history's event counts and the names of the
// export files.
class ExportTest : public StorageTest {
protected:
    ScopedTimeZone zone{"Europe/Berlin"};
};

// Empty lists are still written, and the history keeps its heading line. The JSON ends at the
// closing brace, while the CSV ends with a newline.
TEST_F(ExportTest, AFreshDatabaseExportsEmptyListsAndNoSettings) {
    EXPECT_EQ(buildExport(repos, 1'741'944'605'123),
              "{\n"
              "  \"app\": \"quillmoth\",\n"
              "  \"formatVersion\": 1,\n"
              "  \"exportedAt\": \"2025-03-14T09:30:05.123Z\",\n"
              "  \"projects\": [],\n"
              "  \"tasks\": [],\n"
              "  \"habits\": [],\n"
              "  \"habitLogs\": [],\n"
              "  \"dayPlans\": [],\n"
              "  \"blocks\": [],\n"
              "  \"parkingItems\": [],\n"
              "  \"events\": [],\n"
              "  \"settings\": {}\n"
              "}");
    EXPECT_EQ(buildHistoryCsv(repos),
              "date,energy,focus_minutes,work_blocks_done,habits_kept,"
              "tiny_habits,breadcrumbs_saved,thoughts_captured,reflection\n");
}

// One of every record, and a deleted twin of each that must not appear.
TEST_F(ExportTest, WritesEveryLiveRecordWithItsMembersInOrder) {
    // Ids count up with the create calls: the project takes id-1, its deleted twin id-2, the task
    // id-3. The expected text therefore has gaps where a twin used up an id. The blocks bring
    // their own ids and take none from the sequence.
    const Project thesis = repos.projects.create({"Thesis", "#7C6FE0", "📚", "Read ch. 2", 1.5});
    repos.projects.remove(repos.projects.create({"Gone", "#000"}).id);
    const Task task = repos.tasks.create({thesis.id, "Outline \"intro\"", "today", "2025-06-20"});
    repos.tasks.update(task.id, {.done = true});
    repos.tasks.remove(repos.tasks.create({.title = "Gone"}).id);
    const Habit habit = repos.habits.create(
        {"Read", "dinner", "read", "one page", "fixed", std::string("20:00"), 15, "learning", "📖"});
    repos.habits.remove(repos.habits.create({.name = "Gone"}).id);
    repos.habitLogs.set(habit.id, "2025-06-15", "tiny");
    // This log is set and then cleared, which uses up id-8: the export shows only id-7, and the
    // day plan comes next with id-9.
    repos.habitLogs.set(habit.id, "2025-06-14", "full");
    repos.habitLogs.clear(habit.id, "2025-06-14");
    const DayPlan plan = repos.dayPlans.upsert("2025-06-15", "high", {thesis.id});
    repos.dayPlans.setSession(plan.id, startInstant, 90);
    Block b;
    b.id = "block-1";
    b.createdAt = b.updatedAt = startInstant;
    b.dayPlanId = plan.id;
    b.projectId = thesis.id;
    b.plannedStart = startInstant;
    b.plannedMinutes = 25;
    b.actualStart = startInstant;
    b.status = "active";
    Block gone = b;
    gone.id = "block-gone";
    repos.blocks.insertMany({b, gone});
    repos.blocks.remove(gone.id);
    // The timer is stored on the block but is not part of the exported record, so the expected
    // block has no member for it.
    repos.blocks.setTimer(b.id, Json{{"running", true}});
    repos.parking.create("Call mum");
    repos.parking.remove(repos.parking.create("Gone").id);
    repos.events.append("block_extended", {{"blockId", b.id}, {"minutes", 15.0}, {"share", 0.5}},
                        startInstant + 1);
    repos.settings.set("blockMinutesMedium", 50);
    repos.settings.set("noiseVolume", 0.25);
    // Plain SQL puts in a value that does not parse as JSON. The export must still succeed and
    // writes null for that key. The key comes last although its created_at is 0, so settings are
    // not ordered by creation time.
    conn->execute("INSERT INTO settings (id, created_at, updated_at, key, value) VALUES "
                  "('s-bad', 0, 0, 'custom', 'not json')");
    conn->execute("INSERT INTO settings (id, created_at, updated_at, deleted_at, key, value) "
                  "VALUES ('s-gone', 0, 0, 5, 'gone', '1')");
    // The append runs first, as an argument, so its row exists when the update marks it deleted.
    conn->execute("UPDATE events SET deleted_at = 1 WHERE id = ?",
                  {repos.events.append("gone").id});

    const std::string expected = R"({
  "app": "quillmoth",
  "formatVersion": 1,
  "exportedAt": "2025-06-15T15:06:40.000Z",
  "projects": [
    {
      "id": "id-1",
      "createdAt": 1750000000000,
      "updatedAt": 1750000000000,
      "deletedAt": null,
      "name": "Thesis",
      "colour": "#7C6FE0",
      "icon": "📚",
      "nextStep": "Read ch. 2",
      "status": "active",
      "rotationWeight": 1.5,
      "sortOrder": 0
    }
  ],
  "tasks": [
    {
      "id": "id-3",
      "createdAt": 1750000000000,
      "updatedAt": 1750000000000,
      "deletedAt": null,
      "projectId": "id-1",
      "title": "Outline \"intro\"",
      "done": true,
      "doneAt": 1750000000000,
      "urgency": "today",
      "dueDate": "2025-06-20",
      "size": "quick",
      "sortOrder": 0
    }
  ],
  "habits": [
    {
      "id": "id-5",
      "createdAt": 1750000000000,
      "updatedAt": 1750000000000,
      "deletedAt": null,
      "name": "Read",
      "anchor": "dinner",
      "fullVersion": "read",
      "tinyVersion": "one page",
      "type": "fixed",
      "fixedTime": "20:00",
      "defaultMinutes": 15,
      "category": "learning",
      "icon": "📖",
      "active": true
    }
  ],
  "habitLogs": [
    {
      "id": "id-7",
      "createdAt": 1750000000000,
      "updatedAt": 1750000000000,
      "deletedAt": null,
      "habitId": "id-5",
      "date": "2025-06-15",
      "result": "tiny"
    }
  ],
  "dayPlans": [
    {
      "id": "id-9",
      "createdAt": 1750000000000,
      "updatedAt": 1750000000000,
      "deletedAt": null,
      "date": "2025-06-15",
      "energyLevel": "high",
      "focusProjectIds": [
        "id-1"
      ],
      "reflection": "",
      "sessionStartedAt": 1750000000000,
      "sessionMinutes": 90
    }
  ],
  "blocks": [
    {
      "id": "block-1",
      "createdAt": 1750000000000,
      "updatedAt": 1750000000000,
      "deletedAt": null,
      "dayPlanId": "id-9",
      "kind": "work",
      "projectId": "id-1",
      "habitId": null,
      "taskId": null,
      "label": "",
      "anchored": false,
      "plannedStart": 1750000000000,
      "plannedMinutes": 25,
      "sortOrder": 0,
      "actualStart": 1750000000000,
      "actualEnd": null,
      "actualMinutes": null,
      "status": "active"
    }
  ],
  "parkingItems": [
    {
      "id": "id-10",
      "createdAt": 1750000000000,
      "updatedAt": 1750000000000,
      "deletedAt": null,
      "text": "Call mum",
      "projectId": null,
      "status": "open"
    }
  ],
  "events": [
    {
      "id": "id-12",
      "type": "block_extended",
      "payload": {
        "blockId": "block-1",
        "minutes": 15,
        "share": 0.5
      },
      "timestamp": 1750000000001
    }
  ],
  "settings": {
    "blockMinutesMedium": 50,
    "noiseVolume": 0.25,
    "custom": null
  }
})";
    EXPECT_EQ(buildExport(repos, startInstant), expected);
}

TEST_F(ExportTest, WholeWeightsAndNumbersInsideValuesAreWrittenAsIntegers) {
    // Whole doubles become integers at every depth of this value: 1e3 turns into 1000 and -3.0
    // into -3, while 2.5 stays.
    EXPECT_EQ(plainNumbers(Json::parse(R"({"a":[1.0,2.5,-3.0],"b":{"c":1e3}})")).dump(),
              R"({"a":[1,2.5,-3],"b":{"c":1000}})");
    // 1e300 is whole too, but far beyond a 64-bit integer, so it must stay a double.
    EXPECT_EQ(plainNumbers(Json(1e300)).dump(), Json(1e300).dump());
    Project p;
    p.rotationWeight = 2;
    std::string text;
    appendExportRecord(text, p);
    // The comma and newline belong to the match, since 2.0 would pass without them.
    EXPECT_THAT(text, ::testing::HasSubstr("\"rotationWeight\": 2,\n"));
}

TEST_F(ExportTest, InstantsAreWrittenInUtcWithMilliseconds) {
    // Minus one must round down into the previous second, giving 59.999 and not a negative
    // millisecond part. The last instant is when Berlin goes back from 03:00 to 02:00, so its
    // local hour occurs twice.
    const std::pair<Instant, const char*> cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {1'741'944'605'123, "2025-03-14T09:30:05.123Z"},
        {-1, "1969-12-31T23:59:59.999Z"},
        // Berlin's local time plays no part.
        {1'761'440'400'000, "2025-10-26T01:00:00.000Z"},
    };
    for (const auto& [instant, text] : cases) {
        EXPECT_EQ(isoUtc(instant), text) << instant;
    }
}

// More events than one page, with a run sharing an instant across the page
// edge and a page that is one instant only: none lost, none twice, in order.
TEST_F(ExportTest, EventsComeOutWholeAndInOrderAcrossPages) {
    conn->execute("BEGIN");
    Instant t = startInstant;
    for (int i = 0; i < 3'998; ++i) {
        repos.events.append("a", Json::object(), t++);
    }
    // All five share one instant. In time order the early event and the 3,998 above come first, so
    // these are rows 4,000 to 4,004.
    for (int i = 0; i < 5; ++i) {
        repos.events.append("same-edge", Json::object(), t);
    }
    ++t;
    // A cursor that remembers only the timestamp cannot page through a run this long: it would
    // skip the rest of the instant or read the same rows again. Something else has to tell these
    // rows apart.
    for (int i = 0; i < 4'100; ++i) {
        repos.events.append("same-page", Json::object(), t);
    }
    // Appended later, but earlier in time.
    repos.events.append("early", Json::object(), startInstant - 10);
    for (int i = 0; i < 10; ++i) {
        repos.events.append("tail", Json::object(), ++t);
    }
    conn->execute("COMMIT");

    const Json doc = Json::parse(buildExport(repos, startInstant));
    const auto all = repos.events.listAll();
    // The loop indexes both lists, so their sizes must match first. Equal length and the same id
    // at each place together rule out lost, repeated and swapped events.
    ASSERT_EQ(doc["events"].size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        ASSERT_EQ(doc["events"][i]["id"], all[i].id) << i;
    }
}

TEST(CsvField, QuotesOnlyWhatAReaderWouldMisread) {
    // A comma, double quote, line feed or carriage return makes the field quoted, and inner quotes
    // are doubled. A lone quote thus becomes four: the outer pair with two inside.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"plain words", "plain words"},
        {"a, b", "\"a, b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"\"", "\"\"\"\""},
        {"only\rreturn", "\"only\rreturn\""},
        {"semi;colon 'single'", "semi;colon 'single'"},
        {"tabs\tstay", "tabs\tstay"},
    };
    for (const auto& [value, field] : cases) {
        EXPECT_EQ(csvField(value), field) << value;
    }
}

TEST_F(ExportTest, HistoryHasOneLinePerLivePlanOldestFirst) {
    const Habit walk = repos.habits.create({.name = "Walk"});
    const Habit read = repos.habits.create({.name = "Read"});
    // The returned plan was read before the reflection was stored, so rely on its id and not on
    // its reflection.
    const auto plan = [&](const std::string& date, const std::string& energy,
                          const std::string& reflection) {
        const DayPlan p = repos.dayPlans.upsert(date, energy, {});
        repos.dayPlans.setReflection(p.id, reflection);
        return p;
    };
    const DayPlan worked = plan("2025-06-12", "high", "Said \"no\", felt good");
    plan("2025-06-10", "low", "first line\nsecond line");
    plan("2025-06-11", "medium", "only habits");
    repos.dayPlans.setReflection(plan("2025-06-09", "low", "").id, "gone");
    // This plan has the oldest date, so it would be the first row, with gone as its reflection, if
    // deleted plans were not left out.
    conn->execute("UPDATE day_plans SET deleted_at = 1 WHERE date = '2025-06-09'");
    plan("2025-06-13", "medium", "cr\ronly");

    Block done;
    done.id = "b1";
    done.dayPlanId = worked.id;
    done.status = "done";
    done.actualMinutes = 50;
    // A skipped block adds its minutes but does not count as done: 50 + 7 gives 57 focus minutes
    // with one work block.
    Block skipped = done;
    skipped.id = "b2";
    skipped.status = "skipped";
    skipped.actualMinutes = 7;
    repos.blocks.insertMany({done, skipped});
    repos.habitLogs.set(walk.id, "2025-06-11", "tiny");
    repos.habitLogs.set(read.id, "2025-06-11", "full");
    // Midnight belongs to the day it starts, in local time: the thought at 23:59 counts for the
    // 12th and the one at 00:00 for the 13th.
    repos.events.append("breadcrumb_saved", Json::object(), clockTimeOn("2025-06-12", "17:00"));
    repos.events.append("parking_captured", Json::object(), clockTimeOn("2025-06-12", "23:59"));
    repos.events.append("parking_captured", Json::object(), clockTimeOn("2025-06-13", "00:00"));

    EXPECT_EQ(buildHistoryCsv(repos),
              "date,energy,focus_minutes,work_blocks_done,habits_kept,tiny_habits,"
              "breadcrumbs_saved,thoughts_captured,reflection\n"
              "2025-06-10,low,0,0,0,0,0,0,\"first line\nsecond line\"\n"
              "2025-06-11,medium,0,0,2,1,0,0,only habits\n"
              "2025-06-12,high,57,1,0,0,1,1,\"Said \"\"no\"\", felt good\"\n"
              "2025-06-13,medium,0,0,0,0,0,1,\"cr\ronly\"\n");
}

TEST_F(ExportTest, FilesAreNamedByTheLocalDayOfTheExport) {
    // 23:30 UTC on 15 March is 00:30 on the 16th in Berlin.
    const Instant lateEvening = 1'742'081'400'000;
    EXPECT_EQ(toDateKey(lateEvening), "2025-03-16");
    // The name uses the local day, but exportedAt inside the text stays in UTC and reads
    // 2025-03-15T23:30:00.000Z.
    const ExportFile json = buildExportFile(repos, ExportKind::everything, lateEvening);
    EXPECT_EQ(json.fileName, "quillmoth-export-2025-03-16.json");
    EXPECT_EQ(json.text, buildExport(repos, lateEvening));
    // The history text takes no instant, so the time of export affects only its name.
    const ExportFile csv = buildExportFile(repos, ExportKind::history, lateEvening);
    EXPECT_EQ(csv.fileName, "quillmoth-history-2025-03-16.csv");
    EXPECT_EQ(csv.text, buildHistoryCsv(repos));
    // Twice on one day, one name.
    EXPECT_EQ(buildExportFile(repos, ExportKind::history, lateEvening + 3'600'000).fileName,
              csv.fileName);
}

} // namespace
} // namespace qm
