#pragma once
// The main window's picture of the user's day. Each field is an immutable
// value behind a shared pointer and is replaced, never edited, so observers
// can tell a change by comparing pointers.

#include "planning/block_timer.h"
#include "planning/focus_selection.h"
#include "storage/records.h"
#include "storage/settings.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

struct ActiveBlock {
    Block block;
    BlockTimer timer;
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
    Shared<DayClose> dayClose = share(DayClose{});
    Shared<std::vector<Task>> tasks = share(std::vector<Task>{});
    std::int64_t awayGapMs = 0;
    bool sessionPromptOpen = false;
};

} // namespace qm
