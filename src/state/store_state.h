#pragma once
// The main window's picture of the user's day. Each field is an immutable
// value behind a shared pointer and is replaced, never edited, so observers
// can tell a change by comparing pointers.

#include "planning/block_timer.h"
#include "planning/focus_selection.h"
#include "model/records.h"
#include "model/settings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct ActiveBlock {
    Block block;
    BlockTimer timer;
    bool operator==(const ActiveBlock&) const = default;
};

// The mascot's line being shown. `key` grows with every celebration so the
// same celebration twice in a row still replays.
struct Moment {
    std::string pose;
    std::string text; // key under the catalogue group "moments"
    Json params;      // null when the text has no placeholders
    std::optional<bool> confetti;
    std::int64_t key = 0;
    bool operator==(const Moment&) const = default;
};

// What the block that just ended was, for the card between blocks.
struct LastFinished {
    std::string blockId;
    std::string kind;
    std::optional<std::string> projectId;
    std::optional<std::string> habitId;
    std::int64_t minutes = 0;
    std::string status; // done | skipped
    bool operator==(const LastFinished&) const = default;
};

template <typename T> using Shared = std::shared_ptr<const T>;

template <typename T> Shared<T> share(T value) {
    return std::make_shared<const T>(std::move(value));
}

struct StoreState {
    bool ready = false;
    Shared<Settings> settings = share(settingsDefaults());
    Shared<std::vector<Project>> projects = share(std::vector<Project>{});
    Shared<std::vector<Habit>> habits = share(std::vector<Habit>{});
    std::string today;
    Shared<DayPlan> plan; // null before anything was planned today
    Shared<std::vector<Block>> blocks = share(std::vector<Block>{});
    Shared<ActiveBlock> active; // null when no block runs
    Shared<std::vector<HabitLog>> habitLogs = share(std::vector<HabitLog>{});
    std::int64_t parkingOpen = 0;
    Shared<Moment> moment;             // null when no celebration shows
    Shared<LastFinished> lastFinished; // null until a block ends, and again once the next starts
    Shared<DayClose> dayClose = share(DayClose{});
    Shared<std::vector<Task>> tasks = share(std::vector<Task>{});
    std::int64_t awayGapMs = 0;
    bool sessionPromptOpen = false;
};

} // namespace qm
