#pragma once
// The enumerated fields the screens compare, as QML enums (`BlockStatus.Done`).
// Storage keeps its texts; they are turned into these values where records
// become what QML reads. A text no rule knows reads as `None`.

#include "planning/block_timer.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <string>

namespace qm {

namespace BlockStatus {
Q_NAMESPACE
QML_ELEMENT
enum Value { None, Planned, Active, Done, Skipped };
Q_ENUM_NS(Value)
} // namespace BlockStatus

// What a block is stored as.
namespace BlockKind {
Q_NAMESPACE
QML_ELEMENT
enum Value { None, Work, Habit, Break };
Q_ENUM_NS(Value)
} // namespace BlockKind

// What a block is about, as the screens tell work apart: a project's work, the
// quick-tasks block, one task, a habit or a break.
namespace WorkKind {
Q_NAMESPACE
QML_ELEMENT
enum Value { None, Project, Tasks, Task, Habit, Break };
Q_ENUM_NS(Value)
} // namespace WorkKind

namespace Urgency {
Q_NAMESPACE
QML_ELEMENT
enum Value { None, Today, Soon, Later };
Q_ENUM_NS(Value)
} // namespace Urgency

namespace TaskSize {
Q_NAMESPACE
QML_ELEMENT
enum Value { None, Quick, Block };
Q_ENUM_NS(Value)
} // namespace TaskSize

// How a habit went today; `None` while not logged.
namespace HabitResult {
Q_NAMESPACE
QML_ELEMENT
enum Value { None, Full, Tiny, Skipped };
Q_ENUM_NS(Value)
} // namespace HabitResult

namespace HabitType {
Q_NAMESPACE
QML_ELEMENT
enum Value { None, Floating, Fixed };
Q_ENUM_NS(Value)
} // namespace HabitType

// Where a block's timer stands; `None` without a timer.
namespace Phase {
Q_NAMESPACE
QML_ELEMENT
enum Value { None, Focus, WrapUp, Bell, Paused, Ended };
Q_ENUM_NS(Value)
} // namespace Phase

BlockStatus::Value blockStatusOf(const std::string& text);
Phase::Value phaseOf(TimerPhase phase);
BlockKind::Value blockKindOf(const std::string& text);
WorkKind::Value workKindOf(const std::string& kind, bool hasTask, const std::string& label);
Urgency::Value urgencyOf(const std::string& text);
TaskSize::Value taskSizeOf(const std::string& text);
HabitResult::Value habitResultOf(const std::string& text);
HabitType::Value habitTypeOf(const std::string& text);

// The stored texts again, for what QML hands back to the store.
std::string urgencyText(Urgency::Value urgency);
std::string taskSizeText(TaskSize::Value size);
std::string habitResultText(HabitResult::Value log);

} // namespace qm
