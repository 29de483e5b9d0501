/*
 * Works out window titles, timer delays, wake gaps and download names from the arguments alone; no
 * state is shared, so the functions can be called in any order.
 */
#include "host/web_rules.h"

#include <algorithm>

namespace qm {

std::string webWindowTitle(const TrayStatus& status) {
    if (status.endsAt || !status.title.empty()) {
        return status.tooltip + " · Quillmoth";
    }
    return "Quillmoth";
}

std::int64_t alarmDelayMs(std::int64_t at, std::int64_t now) {
    return std::max<std::int64_t>(0, at - now);
}

std::optional<std::int64_t> wakeGap(std::int64_t previousCheck, std::int64_t now) {
    // An ordinary check one second later gives 0. A check 31000 ms after the last gives 30000, not
    // yet over the threshold; 31001 gives 30001 and is reported.
    const std::int64_t gap = now - previousCheck - wakeCheckIntervalMs;
    if (gap > wakeGapThresholdMs) {
        return gap;
    }
    return std::nullopt;
}

std::string safeDownloadName(const std::string& requested) {
    const auto lastSeparator = requested.find_last_of("/\\");
    std::string name =
        lastSeparator == std::string::npos ? requested : requested.substr(lastSeparator + 1);
    // The cast keeps UTF-8 letters, whose bytes would be negative, and so below 0x20, where char
    // is signed.
    std::erase_if(name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    // Not a file of its own: the folder itself or its parent.
    if (std::all_of(name.begin(), name.end(), [](char c) { return c == '.'; })) {
        // An empty name ends here too, since all_of is true for an empty range.
        return "quillmoth-export";
    }
    return name;
}

std::string numberedDownloadName(const std::string& name, int n) {
    if (n <= 0) {
        return name;
    }
    // A leading dot starts a hidden file's name, not its extension.
    const auto dot = name.find_last_of('.');
    // "a.tar.gz" with 2 gives "a.tar (2).gz"; ".env" with 1 gives ".env (1)".
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot) : std::string();
    return stem + " (" + std::to_string(n) + ")" + extension;
}

} // namespace qm
