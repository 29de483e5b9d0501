#pragma once
// The five host commands and the host events as they travel between a window
// and the host: one JSON argument object per command, one JSON payload per
// event. Decoding checks the whole shape before anything changes.

#include "host/host_records.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm {

namespace command {
inline constexpr const char* scheduleAlarms = "schedule_alarms";
inline constexpr const char* setTrayStatus = "set_tray_status";
inline constexpr const char* setCloseToTaskbar = "set_close_to_taskbar";
inline constexpr const char* saveTextFile = "save_text_file";
inline constexpr const char* showMainWindow = "show_main_window";
} // namespace command

namespace hostEvent {
inline constexpr const char* alarm = "alarm";
inline constexpr const char* systemWake = "system-wake";
inline constexpr const char* trayAction = "tray-action";
inline constexpr const char* captureBlur = "capture-blur";
inline constexpr const char* captureOpen = "capture-open";
} // namespace hostEvent

// A command's answer: a JSON value (null for "nothing") or an error text.
struct CommandResult {
    bool ok = true;
    Json value;
    std::string error;

    static CommandResult success(Json value = nullptr) { return {true, std::move(value), {}}; }
    static CommandResult failure(std::string error) { return {false, nullptr, std::move(error)}; }
};
using CommandDone = std::function<void(CommandResult)>;

template <typename T> struct Decoded {
    std::optional<T> value;
    std::string error; // the decoding error text when value is empty

    explicit operator bool() const { return value.has_value(); }
};

struct SaveTextFileArgs {
    std::string defaultName;
    std::string contents;
};

// Encoding, as the desktop adapter sends them.
Json toJson(const Alarm& alarm);
Json toJson(const TrayStatus& status); // absent optional members are left out
Json scheduleAlarmsArgs(const std::vector<Alarm>& alarms);
Json setTrayStatusArgs(const TrayStatus& status);
Json setCloseToTaskbarArgs(bool enabled);
Json saveTextFileArgs(const std::string& defaultName, const std::string& contents);

// Decoding, as the host receives them.
Decoded<Alarm> decodeAlarm(const Json& value);
Decoded<TrayStatus> decodeTrayStatus(const Json& value);
Decoded<std::vector<Alarm>> decodeScheduleAlarms(const Json& args);
Decoded<TrayStatus> decodeSetTrayStatus(const Json& args);
Decoded<bool> decodeSetCloseToTaskbar(const Json& args);
Decoded<SaveTextFileArgs> decodeSaveTextFile(const Json& args);

// What the host does for each command once its argument has been decoded.
class HostCommandTarget {
public:
    virtual ~HostCommandTarget() = default;
    virtual void scheduleAlarms(std::vector<Alarm> alarms) = 0;
    virtual void setTrayStatus(TrayStatus status) = 0;
    virtual void setCloseToTaskbar(bool enabled) = 0;
    // done gets true (saved), false (cancelled) or the system's error text.
    virtual void saveTextFile(SaveTextFileArgs args, CommandDone done) = 0;
    virtual void showMainWindow() = 0;
};

// Decodes args for the named command and runs it on target; a malformed
// argument or an unknown command reaches done as an error and the target
// is not called.
void runHostCommand(HostCommandTarget& target, const std::string& name, const Json& args,
                    const CommandDone& done);

} // namespace qm
