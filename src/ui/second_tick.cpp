#include "ui/second_tick.h"

#include <QDateTime>

namespace qm {
namespace {

constexpr int secondMs = 1000;
constexpr int earlyWakeMs = 20;

} // namespace

int msToNextSecond(std::int64_t epochMs) {
    const auto intoSecond = static_cast<int>(((epochMs % secondMs) + secondMs) % secondMs);
    const int left = secondMs - intoSecond;
    return left < earlyWakeMs ? left + secondMs : left;
}

SecondTick::SecondTick(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    // A coarse timer may slip by tens of milliseconds and miss its neighbours.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        arm();
        emit timeout();
    });
}

void SecondTick::start() {
    if (!timer_.isActive()) {
        arm();
    }
}

void SecondTick::stop() {
    timer_.stop();
}

// Only the phase comes from the real clock: what a tick shows still reads the
// injected one.
void SecondTick::arm() {
    timer_.start(msToNextSecond(QDateTime::currentMSecsSinceEpoch()));
}

} // namespace qm
