#pragma once
// A once-a-second timer that fires on the wall clock's second boundary. Every
// ticking part of the UI (and the supervisor) uses it, so their changes land
// in the same event-loop pass and the window repaints once a second, not once
// per timer.

#include <QObject>
#include <QTimer>
#include <cstdint>

namespace qm {

// Milliseconds from epochMs to the next whole second. A wake a little before
// the boundary (clocks drift apart) counts as that boundary's tick, so it
// waits for the one after rather than firing twice.
int msToNextSecond(std::int64_t epochMs);

class SecondTick : public QObject {
    Q_OBJECT

public:
    explicit SecondTick(QObject* parent = nullptr);

    void start();
    void stop();
    bool isActive() const { return timer_.isActive(); }

signals:
    void timeout();

private:
    void arm();

    QTimer timer_;
};

} // namespace qm
