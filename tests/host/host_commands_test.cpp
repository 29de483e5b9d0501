/*
 * Checks the JSON boundary between the app and its host, in both directions. Argument builders are
 * compared with exact text, decoders are fed hand-written JSON, and runHostCommand is run against
 * a mock target to see which decoded values get through. Failures are compared by their wording,
 * so changing a message in the decoder means changing it here as well.
 */
#include "host/host_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm {
namespace {

using ::testing::_;
using ::testing::HasSubstr;

// A complete alarm that decodes as it stands; tests change the id or erase a field to get the case
// they need.
Json validAlarm(const std::string& id = "bell:b1") {
    return Json{
        {"id", id}, {"at", 1735689600000}, {"title", "Ding"}, {"body", "Done"}, {"notify", true}};
}

// Comparing the dumped text fixes the order of the members as well as their values. The decoder
// must then give back an equal alarm.
TEST(HostCommandWire, AlarmRoundTripsWithAllFiveFields) {
    const Alarm alarm{"wrap:b7", 1743292800123, "Wrap-up time", "1 minute left.", false};
    const Json json = toJson(alarm);
    EXPECT_EQ(
        json.dump(),
        R"({"id":"wrap:b7","at":1743292800123,"title":"Wrap-up time","body":"1 minute left.","notify":false})");
    EXPECT_EQ(decodeAlarm(json).value, alarm);
}

// An absent endsAt is still written, as null, whereas label, totalMs, progress and colour
// disappear from the object when unset.
TEST(HostCommandWire, IdleTrayStatusLeavesOutTheOptionalMembers) {
    TrayStatus idle;
    idle.tooltip = "Quillmoth: ready when you are";
    idle.state = "idle";
    EXPECT_EQ(
        setTrayStatusArgs(idle).dump(),
        R"({"status":{"title":"","tooltip":"Quillmoth: ready when you are","endsAt":null,"prefix":"","state":"idle"}})");
}

TEST(HostCommandWire, RunningTrayStatusRoundTrips) {
    // Filled by position: title, tooltip, endsAt, prefix, state, label, totalMs, progress, colour.
    // The total of 3000000 ms is 50 minutes, and progress stays unset to show that an absent value
    // survives the round trip beside present ones.
    TrayStatus running{"",      "Write: 25 min left", 1743292800000, "✍️ ", "running", "Write",
                       3000000, std::nullopt,         "#ff7a59"};
    const auto decoded = decodeSetTrayStatus(setTrayStatusArgs(running));
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(*decoded.value, running);
}

// An empty alarm list is still sent as an array, since the decoder refuses a missing key. File
// contents travel as a string, so "{}" stays quoted and is not nested as an object.
TEST(HostCommandWire, OtherArgumentObjects) {
    EXPECT_EQ(scheduleAlarmsArgs({}).dump(), R"({"alarms":[]})");
    EXPECT_EQ(setCloseToTaskbarArgs(true).dump(), R"({"enabled":true})");
    EXPECT_EQ(saveTextFileArgs("quillmoth-export-2025-03-30.json", "{}").dump(),
              R"({"defaultName":"quillmoth-export-2025-03-30.json","contents":"{}"})");
}

// Title, tooltip and prefix are enough. A missing state becomes an empty string, not "idle", and
// the other members stay unset.
TEST(DecodeTrayStatus, IdleStatusWithoutOptionalMembersIsAccepted) {
    const auto decoded = decodeSetTrayStatus(Json::parse(
        R"({"status":{"title":"","tooltip":"Quillmoth: ready when you are","prefix":""}})"));
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.value->state, "");
    EXPECT_FALSE(decoded.value->endsAt);
    EXPECT_FALSE(decoded.value->progress);
    EXPECT_FALSE(decoded.value->colour);
}

// A null label turns into an empty string because label is not optional in the struct. Progress
// accepts the integer 1 as 1.0, although an alarm time does not accept 1.5 as an integer.
TEST(DecodeTrayStatus, NullOptionalsCountAsAbsentAndProgressTakesAnyNumber) {
    const auto decoded = decodeTrayStatus(Json::parse(
        R"({"title":"⏸","tooltip":"t","prefix":"","endsAt":null,"state":"paused","label":null,"totalMs":null,"progress":0.333,"colour":null})"));
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_DOUBLE_EQ(*decoded.value->progress, 0.333);
    EXPECT_EQ(decoded.value->label, "");
    EXPECT_EQ(decodeTrayStatus(Json::parse(R"({"title":"","tooltip":"","prefix":"","progress":1})"))
                  .value->progress,
              1.0);
}

// Two forms of message appear: a missing top-level key is named as a required key of the command,
// while a wrong type or a missing inner field is reported as invalid args for the top-level
// argument that holds it.
TEST(DecodeCommands, MalformedArgumentsGiveTheDecodingErrorText) {
    struct Case {
        const char* command;
        const char* args;
        const char* error;
    };
    // The number 18446744073709551615 is 2^64 - 1, beyond the signed 64-bit maximum of
    // 9223372036854775807. It is an integer all the same, so it gives "invalid value" where 1.5
    // gives "invalid type".
    const Case cases[] = {
        {"schedule_alarms", R"({"alarms":[{"id":"a","at":1,"title":"t","body":"b"}]})",
         "invalid args `alarms` for command `schedule_alarms`: missing field `notify`"},
        {"schedule_alarms",
         R"({"alarms":[{"id":"a","at":1.5,"title":"t","body":"b","notify":true}]})",
         "invalid args `alarms` for command `schedule_alarms`: invalid type: floating point `1.5`, "
         "expected i64"},
        {"schedule_alarms",
         R"({"alarms":[{"id":"a","at":"1","title":"t","body":"b","notify":true}]})",
         "invalid args `alarms` for command `schedule_alarms`: invalid type: string \"1\", "
         "expected i64"},
        {"schedule_alarms", R"({"alarms":[{"id":"a","at":1,"title":"t","body":"b","notify":1}]})",
         "invalid args `alarms` for command `schedule_alarms`: invalid type: integer `1`, expected "
         "a boolean"},
        {"schedule_alarms", R"({"alarms":{"id":"a"}})",
         "invalid args `alarms` for command `schedule_alarms`: invalid type: a map, expected a "
         "sequence"},
        {"schedule_alarms",
         R"({"alarms":[{"id":"a","at":18446744073709551615,"title":"t","body":"b","notify":true}]})",
         "invalid args `alarms` for command `schedule_alarms`: invalid value: integer "
         "`18446744073709551615`, expected i64"},
        {"schedule_alarms", R"({})", "command schedule_alarms missing required key alarms"},
        {"schedule_alarms", R"([])",
         "invalid args `alarms` for command `schedule_alarms`: invalid type: a sequence, expected "
         "a map"},
        {"set_tray_status", R"({"status":{"title":"","tooltip":"t"}})",
         "invalid args `status` for command `set_tray_status`: missing field `prefix`"},
        {"set_tray_status",
         R"({"status":{"title":"","tooltip":"t","prefix":"","progress":"half"}})",
         "invalid args `status` for command `set_tray_status`: invalid type: string \"half\", "
         "expected f64"},
        {"set_tray_status", R"({"status":null})",
         "invalid args `status` for command `set_tray_status`: invalid type: null, expected struct "
         "TrayStatus"},
        {"set_close_to_taskbar", R"({"enabled":"yes"})",
         "invalid args `enabled` for command `set_close_to_taskbar`: invalid type: string \"yes\", "
         "expected a boolean"},
        {"save_text_file", R"({"defaultName":"a.json"})",
         "command save_text_file missing required key contents"},
        {"save_text_file", R"({"defaultName":3,"contents":""})",
         "invalid args `defaultName` for command `save_text_file`: invalid type: integer `3`, "
         "expected a string"},
    };
    for (const Case& c : cases) {
        const Json args = Json::parse(c.args);
        std::string error;
        // Copied into a string so that the comparisons below look at the characters and not at
        // pointers.
        const std::string name = c.command;
        if (name == "schedule_alarms") {
            error = decodeScheduleAlarms(args).error;
        } else if (name == "set_tray_status") {
            error = decodeSetTrayStatus(args).error;
        } else if (name == "set_close_to_taskbar") {
            error = decodeSetCloseToTaskbar(args).error;
        } else {
            // Takes any name not listed above, so a row for a further command needs its own branch
            // first.
            error = decodeSaveTextFile(args).error;
        }
        EXPECT_EQ(error, c.error) << c.command << " " << c.args;
    }
}

// GoogleMock only warns about a call nobody expected, so a test that must rule one out says
// Times(0). Expectations are checked when the mock is destroyed at the end of the test.
class MockTarget : public HostCommandTarget {
public:
    MOCK_METHOD(void, scheduleAlarms, (std::vector<Alarm>), (override));
    MOCK_METHOD(void, setTrayStatus, (TrayStatus), (override));
    MOCK_METHOD(void, setCloseToTaskbar, (bool), (override));
    MOCK_METHOD(void, saveTextFile, (SaveTextFileArgs, CommandDone), (override));
    MOCK_METHOD(void, showMainWindow, (), (override));
};

// Holds a command's answer, and stays empty until the callback runs, which is how a test tells no
// answer from a failed one. The callback points back at this object, so the object must outlive
// the command. A second run overwrites the first result.
struct Outcome {
    std::optional<CommandResult> result;
    CommandDone done() {
        return [this](CommandResult r) { result = std::move(r); };
    }
};

// The good alarm comes first on purpose: a runner that passed alarms on one by one would already
// have scheduled "a" before reaching the broken "b". Decoding has to finish before the target is
// called.
TEST(RunHostCommand, OneBadAlarmRejectsTheWholeListAndChangesNothing) {
    MockTarget target;
    EXPECT_CALL(target, scheduleAlarms(_)).Times(0);
    Json args = scheduleAlarmsArgs({});
    args["alarms"].push_back(validAlarm("a"));
    Json broken = validAlarm("b");
    broken.erase("notify");
    args["alarms"].push_back(broken);
    Outcome run;
    runHostCommand(target, "schedule_alarms", args, run.done());
    ASSERT_TRUE(run.result);
    EXPECT_FALSE(run.result->ok);
    EXPECT_THAT(run.result->error, HasSubstr("missing field `notify`"));
}

// The order meant is that of the alarms within the list, wrap before bell. The three expectations
// are not tied to a sequence, but each must be met exactly once.
TEST(RunHostCommand, DecodedArgumentsReachTheTargetInOrder) {
    MockTarget target;
    std::vector<Alarm> received;
    EXPECT_CALL(target, scheduleAlarms(_)).WillOnce([&](std::vector<Alarm> a) { received = a; });
    EXPECT_CALL(target, setCloseToTaskbar(true));
    EXPECT_CALL(target, showMainWindow());
    Json args{{"alarms", Json::array({validAlarm("wrap:x"), validAlarm("bell:x")})}};
    Outcome run;
    runHostCommand(target, "schedule_alarms", args, run.done());
    EXPECT_TRUE(run.result->ok);
    // A command with nothing to return still succeeds, with a null value.
    EXPECT_TRUE(run.result->value.is_null());
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].id, "wrap:x");
    EXPECT_EQ(received[1].id, "bell:x");

    runHostCommand(target, "set_close_to_taskbar", setCloseToTaskbarArgs(true), run.done());
    EXPECT_TRUE(run.result->ok);
    // show_main_window takes no argument: whatever comes along is ignored.
    runHostCommand(target, "show_main_window", nullptr, run.done());
    EXPECT_TRUE(run.result->ok);
}

// Saving is the one command whose target receives the callback, so the target decides when to
// answer and with what. The true it passes must come back unchanged as the result's value.
TEST(RunHostCommand, SaveTextFileAnswersThroughTheTarget) {
    MockTarget target;
    EXPECT_CALL(target, saveTextFile(_, _)).WillOnce([](SaveTextFileArgs a, CommandDone done) {
        EXPECT_EQ(a.defaultName, "quillmoth-history-2025-03-30.csv");
        EXPECT_EQ(a.contents, "day\n");
        done(CommandResult::success(true));
    });
    Outcome run;
    runHostCommand(target, "save_text_file",
                   saveTextFileArgs("quillmoth-history-2025-03-30.csv", "day\n"), run.done());
    ASSERT_TRUE(run.result);
    EXPECT_EQ(run.result->value, Json(true));
}

// An unknown name is answered with an error instead of being dropped, so the caller still hears
// back. The empty status lacks tooltip and prefix too, yet the message names only title, the first
// one missing.
TEST(RunHostCommand, UnknownCommandsAndBadStatusFail) {
    MockTarget target;
    EXPECT_CALL(target, setTrayStatus(_)).Times(0);
    Outcome run;
    runHostCommand(target, "delete_everything", Json::object(), run.done());
    EXPECT_EQ(run.result->error, "command delete_everything not found");
    runHostCommand(target, "set_tray_status", Json{{"status", Json::object()}}, run.done());
    EXPECT_EQ(run.result->error,
              "invalid args `status` for command `set_tray_status`: missing field `title`");
}

} // namespace
} // namespace qm
