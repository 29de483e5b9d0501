#pragma once
// The rules of the in-window platform that need no window: its title, its
// alarm delays, its wake gaps and the names of the files it saves.

#include "host/host_records.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

// "<tooltip> · Quillmoth" while a block is counted down or titled, else "Quillmoth".
std::string webWindowTitle(const TrayStatus& status);

// An instant already passed fires at once.
std::int64_t alarmDelayMs(std::int64_t at, std::int64_t now);

inline constexpr std::int64_t wakeCheckIntervalMs = 1000;
inline constexpr std::int64_t wakeGapThresholdMs = 30'000;

// The time missing between two checks a second apart, when it is long enough
// to mean the computer slept.
std::optional<std::int64_t> wakeGap(std::int64_t previousCheck, std::int64_t now);

// The requested name as a plain file name inside one folder: only its last
// path part, without control characters, never "." or "..", never empty.
std::string safeDownloadName(const std::string& requested);

// The name's n-th alternative: "stem (n).ext" (n from 1), the name itself for 0.
std::string numberedDownloadName(const std::string& name, int n);

} // namespace qm
