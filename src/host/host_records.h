#pragma once
// The records that travel between the windows and the host: alarms to fire
// and the tray status to render.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace qm {

using Json = nlohmann::ordered_json;

struct Alarm {
    std::string id;      // sent back as the payload of the `alarm` event
    std::int64_t at = 0; // ms since the Unix epoch
    std::string title;
    std::string body;
    bool notify = false;

    bool operator==(const Alarm&) const = default;
};

struct TrayStatus {
    std::string title;
    std::string tooltip;
    std::optional<std::int64_t> endsAt; // the bell instant the host counts down to
    std::string prefix;
    std::string state; // idle, running, paused, bell (or empty)
    std::string label;
    std::optional<std::int64_t> totalMs;
    std::optional<double> progress;
    std::optional<std::string> colour; // kept with the status, never shown

    bool operator==(const TrayStatus&) const = default;
};

} // namespace qm
