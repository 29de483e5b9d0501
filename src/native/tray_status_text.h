#pragma once
// What the host shows outside the windows for a tray status: the text beside
// (on Linux: drawn onto) the tray icon, the main window title and the launcher
// progress. Recomputed every tick so the countdown runs without the windows.

#include "host/host_records.h"
#include "model/time.h"

#include <cstdint>
#include <string>

namespace qm {

enum class ProgressState { None, Normal, Paused };

struct ProgressOutput {
    ProgressState state = ProgressState::None;
    int percent = 0; // 0..100, meaningless when state is None
    bool operator==(const ProgressOutput&) const = default;
};

struct TrayOutputs {
    std::string trayTitle;
    std::string windowTitle;
    ProgressOutput progress;
    bool operator==(const TrayOutputs&) const = default;
};

// "0m", "<1m", "25m", "1h 05m" for the milliseconds left.
std::string formatTimeLeft(std::int64_t msLeft);

// appName is the product name as the catalogue spells it ("Quillmoth").
TrayOutputs computeTrayOutputs(const TrayStatus& status, Instant now,
                               const std::string& appName = "Quillmoth");

// The part of a tray title worth drawing onto a small icon: the countdown of a
// running block ("26m", "1h 05m") without the block's icon, otherwise the last
// word ("⏸", "✓"); empty when idle.
std::string trayIconText(const std::string& trayTitle);

} // namespace qm
