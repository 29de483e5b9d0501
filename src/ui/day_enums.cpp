/*
 * Turns stored texts into the enums QML compares, and three of them back into texts. Enums with a
 * stored form have a constexpr table each, which `lookup` scans from text to value and `nameOf`
 * from value to text, so both directions share one spelling. `WorkKind` and `Phase` have no stored
 * text: they are worked out by switches from a block's fields and the timer's phase.
 */
#include "ui/day_enums.h"

#include "planning/block_draft.h"

#include <array>
#include <string_view>
#include <utility>

namespace qm {
namespace {

// The match is exact and case-sensitive. A miss returns `E{}`, the enumerator with value 0, so
// `None` has to stay first in these enums.
template <typename E, std::size_t N>
E lookup(const std::array<std::pair<std::string_view, E>, N>& table, const std::string& text) {
    for (const auto& [name, value] : table) {
        if (name == text) {
            return value;
        }
    }
    return E{};
}

// `None` has no row in the tables, so it comes back as an empty text, not as a word.
template <typename E, std::size_t N>
std::string nameOf(const std::array<std::pair<std::string_view, E>, N>& table, E value) {
    for (const auto& [name, entry] : table) {
        if (entry == value) {
            return std::string(name);
        }
    }
    return {};
}

// A new stored text needs a row and a higher array size; an extra row alone does not compile.
constexpr std::array<std::pair<std::string_view, BlockStatus::Value>, 4> blockStatuses{{
    {"planned", BlockStatus::Planned},
    {"active", BlockStatus::Active},
    {"done", BlockStatus::Done},
    {"skipped", BlockStatus::Skipped},
}};
constexpr std::array<std::pair<std::string_view, BlockKind::Value>, 3> blockKinds{{
    {"work", BlockKind::Work},
    {"habit", BlockKind::Habit},
    {"break", BlockKind::Break},
}};
constexpr std::array<std::pair<std::string_view, Urgency::Value>, 3> urgencies{{
    {"today", Urgency::Today},
    {"soon", Urgency::Soon},
    {"later", Urgency::Later},
}};
constexpr std::array<std::pair<std::string_view, TaskSize::Value>, 2> taskSizes{{
    {"quick", TaskSize::Quick},
    {"block", TaskSize::Block},
}};
constexpr std::array<std::pair<std::string_view, HabitResult::Value>, 3> habitResults{{
    {"full", HabitResult::Full},
    {"tiny", HabitResult::Tiny},
    {"skipped", HabitResult::Skipped},
}};
constexpr std::array<std::pair<std::string_view, HabitType::Value>, 2> habitTypes{{
    {"floating", HabitType::Floating},
    {"fixed", HabitType::Fixed},
}};

} // namespace

BlockStatus::Value blockStatusOf(const std::string& text) {
    return lookup(blockStatuses, text);
}

BlockKind::Value blockKindOf(const std::string& text) {
    return lookup(blockKinds, text);
}

// A task outranks the label: a work block with a task is `Task` even when its label equals
// `tasksLabel`. Label and task are ignored for habits and breaks.
WorkKind::Value workKindOf(const std::string& kind, bool hasTask, const std::string& label) {
    switch (blockKindOf(kind)) {
    case BlockKind::Work:
        return hasTask ? WorkKind::Task : label == tasksLabel ? WorkKind::Tasks : WorkKind::Project;
    case BlockKind::Habit:
        return WorkKind::Habit;
    case BlockKind::Break:
        return WorkKind::Break;
    case BlockKind::None:
        break;
    }
    return WorkKind::None;
}

Urgency::Value urgencyOf(const std::string& text) {
    return lookup(urgencies, text);
}

TaskSize::Value taskSizeOf(const std::string& text) {
    return lookup(taskSizes, text);
}

HabitResult::Value habitResultOf(const std::string& text) {
    return lookup(habitResults, text);
}

HabitType::Value habitTypeOf(const std::string& text) {
    return lookup(habitTypes, text);
}

std::string urgencyText(Urgency::Value urgency) {
    return nameOf(urgencies, urgency);
}

std::string taskSizeText(TaskSize::Value size) {
    return nameOf(taskSizes, size);
}

std::string habitResultText(HabitResult::Value log) {
    return nameOf(habitResults, log);
}

// Without a `default`, compilers can warn when a timer phase is added but not mapped.
Phase::Value phaseOf(TimerPhase phase) {
    switch (phase) {
    case TimerPhase::focus:
        return Phase::Focus;
    case TimerPhase::wrapUp:
        return Phase::WrapUp;
    case TimerPhase::bell:
        return Phase::Bell;
    case TimerPhase::paused:
        return Phase::Paused;
    case TimerPhase::ended:
        return Phase::Ended;
    case TimerPhase::idle:
        break;
    }
    return Phase::None;
}

} // namespace qm
