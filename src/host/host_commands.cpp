/*
 * Converts host command arguments between JSON and C++ values, and runs a command by name on a
 * target. The reading helpers throw ShapeError at the first wrong shape; decodeArg and decodeValue
 * catch it, so the public decoders return either a value or an error text. The encoders write the
 * member names that the decoders read, and the two have to change together. runHostCommand decodes
 * the arguments completely before it calls the target, so a refused command has no effect there.
 */
#include "host/host_commands.h"

#include <limits>

namespace qm {
namespace {

// Thrown inside decoding only; turned into the command's error text.
struct ShapeError {
    std::string text;
};

// Scalars are shown with their value and containers only by kind, which keeps a large argument out
// of the error text. The number 5 in place of a string ends up as "invalid type: integer `5`,
// expected a string".
std::string describe(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "boolean `" + value.dump() + "`";
    case Json::value_t::string:
        return "string " + value.dump();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "integer `" + value.dump() + "`";
    case Json::value_t::number_float:
        return "floating point `" + value.dump() + "`";
    case Json::value_t::array:
        return "a sequence";
    case Json::value_t::object:
        return "a map";
    default:
        return "an unknown value";
    }
}

// Being noreturn lets integer end in a call to it without a return statement.
[[noreturn]] void wrongType(const Json& value, const char* expected) {
    throw ShapeError{"invalid type: " + describe(value) + ", expected " + expected};
}

const Json& object(const Json& value, const char* expected) {
    if (!value.is_object()) {
        wrongType(value, expected);
    }
    return value;
}

// The result refers into obj, which must outlive it. A null member counts as present here and is
// refused later by its type check, unlike in optionalField.
const Json& field(const Json& obj, const char* name) {
    const auto it = obj.find(name);
    if (it == obj.end()) {
        throw ShapeError{std::string("missing field `") + name + "`"};
    }
    return *it;
}

// Absent and null both mean "not given" for the optional members.
const Json* optionalField(const Json& obj, const char* name) {
    const auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

std::string text(const Json& value) {
    if (!value.is_string()) {
        wrongType(value, "a string");
    }
    return value.get<std::string>();
}

bool boolean(const Json& value) {
    if (!value.is_boolean()) {
        wrongType(value, "a boolean");
    }
    return value.get<bool>();
}

std::int64_t integer(const Json& value) {
    // The library counts unsigned numbers as integers too, hence the second test. Parsed text
    // stores 5 as unsigned and -5 as signed, so only the latter takes this branch.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        // The largest signed value, 9223372036854775807, still passes; one more is refused, as the
        // cast could not keep its value.
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(u);
        }
        throw ShapeError{"invalid value: " + describe(value) + ", expected i64"};
    }
    // Fractional types end here even when the value is whole, so 1.0 is not accepted as an
    // integer.
    wrongType(value, "i64");
}

double number(const Json& value) {
    // Integers are accepted as well, so a progress of 1 reads as 1.0.
    if (!value.is_number()) {
        wrongType(value, "f64");
    }
    return value.get<double>();
}

Alarm alarmFrom(const Json& value) {
    const Json& obj = object(value, "struct Alarm");
    // Braced initialisers are evaluated from left to right, so with several bad members the first
    // in this order is the one reported.
    return Alarm{text(field(obj, "id")), integer(field(obj, "at")), text(field(obj, "title")),
                 text(field(obj, "body")), boolean(field(obj, "notify"))};
}

TrayStatus statusFrom(const Json& value) {
    const Json& obj = object(value, "struct TrayStatus");
    // Optional members that are absent or null keep the defaults of TrayStatus; title, tooltip and
    // prefix must be present.
    TrayStatus status;
    status.title = text(field(obj, "title"));
    status.tooltip = text(field(obj, "tooltip"));
    status.prefix = text(field(obj, "prefix"));
    if (const Json* v = optionalField(obj, "endsAt")) {
        status.endsAt = integer(*v);
    }
    if (const Json* v = optionalField(obj, "state")) {
        status.state = text(*v);
    }
    if (const Json* v = optionalField(obj, "label")) {
        status.label = text(*v);
    }
    if (const Json* v = optionalField(obj, "totalMs")) {
        status.totalMs = integer(*v);
    }
    if (const Json* v = optionalField(obj, "progress")) {
        status.progress = number(*v);
    }
    if (const Json* v = optionalField(obj, "colour")) {
        status.colour = text(*v);
    }
    return status;
}

// Runs read on the named member of a command's argument object; any shape
// problem becomes the command's decoding error text.
template <typename T, typename Read>
Decoded<T> decodeArg(const char* commandName, const Json& args, const char* member, Read read) {
    try {
        if (!args.is_object()) {
            // Thrown inside the try, so this text also gets the prefix naming the member and the
            // command.
            throw ShapeError{"invalid type: " + describe(args) + ", expected a map"};
        }
        const auto it = args.find(member);
        // A missing key has its own wording and skips that prefix; a key holding null is found and
        // goes on to read, which decides about it.
        if (it == args.end()) {
            return {std::nullopt,
                    std::string("command ") + commandName + " missing required key " + member};
        }
        return {read(*it), {}};
    } catch (const ShapeError& e) {
        return {std::nullopt, std::string("invalid args `") + member + "` for command `" +
                                  commandName + "`: " + e.text};
    }
}

template <typename T, typename Read> Decoded<T> decodeValue(const Json& value, Read read) {
    try {
        return {read(value), {}};
    } catch (const ShapeError& e) {
        return {std::nullopt, e.text};
    }
}

} // namespace

Json toJson(const Alarm& alarm) {
    return Json{{"id", alarm.id},
                {"at", alarm.at},
                {"title", alarm.title},
                {"body", alarm.body},
                {"notify", alarm.notify}};
}

Json toJson(const TrayStatus& status) {
    Json out = Json::object();
    out["title"] = status.title;
    out["tooltip"] = status.tooltip;
    // Written as null when unset, whereas the optional members below are left out. The decoder
    // treats both as not given, so either form reads back the same.
    out["endsAt"] = status.endsAt ? Json(*status.endsAt) : Json(nullptr);
    out["prefix"] = status.prefix;
    out["state"] = status.state;
    if (!status.label.empty()) {
        out["label"] = status.label;
    }
    if (status.totalMs) {
        out["totalMs"] = *status.totalMs;
    }
    if (status.progress) {
        out["progress"] = *status.progress;
    }
    if (status.colour) {
        out["colour"] = *status.colour;
    }
    return out;
}

Json scheduleAlarmsArgs(const std::vector<Alarm>& alarms) {
    Json list = Json::array();
    for (const Alarm& alarm : alarms) {
        list.push_back(toJson(alarm));
    }
    // A braced list of pairs that start with a string becomes a JSON object, here with the single
    // member "alarms".
    return Json{{"alarms", std::move(list)}};
}

Json setTrayStatusArgs(const TrayStatus& status) {
    return Json{{"status", toJson(status)}};
}

Json setCloseToTaskbarArgs(bool enabled) {
    return Json{{"enabled", enabled}};
}

Json saveTextFileArgs(const std::string& defaultName, const std::string& contents) {
    return Json{{"defaultName", defaultName}, {"contents", contents}};
}

Decoded<Alarm> decodeAlarm(const Json& value) {
    return decodeValue<Alarm>(value, alarmFrom);
}

Decoded<TrayStatus> decodeTrayStatus(const Json& value) {
    return decodeValue<TrayStatus>(value, statusFrom);
}

Decoded<std::vector<Alarm>> decodeScheduleAlarms(const Json& args) {
    return decodeArg<std::vector<Alarm>>(command::scheduleAlarms, args, "alarms",
                                         [](const Json& list) {
                                             if (!list.is_array()) {
                                                 wrongType(list, "a sequence");
                                             }
                                             std::vector<Alarm> alarms;
                                             alarms.reserve(list.size());
                                             for (const Json& item : list) {
                                                 // One bad alarm throws out of the loop and refuses
                                                 // the whole list, so a partial schedule is never
                                                 // returned. An empty array is valid and gives no
                                                 // alarms.
                                                 alarms.push_back(alarmFrom(item));
                                             }
                                             return alarms;
                                         });
}

Decoded<TrayStatus> decodeSetTrayStatus(const Json& args) {
    return decodeArg<TrayStatus>(command::setTrayStatus, args, "status", statusFrom);
}

Decoded<bool> decodeSetCloseToTaskbar(const Json& args) {
    return decodeArg<bool>(command::setCloseToTaskbar, args, "enabled", boolean);
}

Decoded<SaveTextFileArgs> decodeSaveTextFile(const Json& args) {
    // The name is decoded first, so when both members are wrong only its error is reported.
    const auto name = decodeArg<std::string>(command::saveTextFile, args, "defaultName", text);
    if (!name) {
        return {std::nullopt, name.error};
    }
    const auto contents = decodeArg<std::string>(command::saveTextFile, args, "contents", text);
    if (!contents) {
        return {std::nullopt, contents.error};
    }
    return {SaveTextFileArgs{*name.value, *contents.value}, {}};
}

void runHostCommand(HostCommandTarget& target, const std::string& name, const Json& args,
                    const CommandDone& done) {
    const auto answer = [&](CommandResult result) {
        // The callback may be empty, and calling an empty std::function would throw.
        if (done) {
            done(std::move(result));
        }
    };
    if (name == command::scheduleAlarms) {
        auto alarms = decodeScheduleAlarms(args);
        // A failed decode is answered here, before the value is dereferenced and before the target
        // is touched.
        if (!alarms) {
            return answer(CommandResult::failure(alarms.error));
        }
        target.scheduleAlarms(std::move(*alarms.value));
        return answer(CommandResult::success());
    }
    if (name == command::setTrayStatus) {
        auto status = decodeSetTrayStatus(args);
        if (!status) {
            return answer(CommandResult::failure(status.error));
        }
        target.setTrayStatus(std::move(*status.value));
        return answer(CommandResult::success());
    }
    if (name == command::setCloseToTaskbar) {
        const auto enabled = decodeSetCloseToTaskbar(args);
        if (!enabled) {
            return answer(CommandResult::failure(enabled.error));
        }
        target.setCloseToTaskbar(*enabled.value);
        return answer(CommandResult::success());
    }
    if (name == command::saveTextFile) {
        auto fileArgs = decodeSaveTextFile(args);
        if (!fileArgs) {
            return answer(CommandResult::failure(fileArgs.error));
        }
        // The target takes over answering, so it may call back after this function has returned.
        // It gets a callable that does nothing when done is empty, and so need not test for one.
        target.saveTextFile(
            std::move(*fileArgs.value), done ? done : [](CommandResult) {});
        return;
    }
    if (name == command::showMainWindow) {
        // The arguments are not read, so any JSON is accepted for this command.
        target.showMainWindow();
        return answer(CommandResult::success());
    }
    // An unknown name is answered as a failure, so the caller is not left waiting.
    answer(CommandResult::failure("command " + name + " not found"));
}

} // namespace qm
