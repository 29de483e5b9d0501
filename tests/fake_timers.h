#pragma once
// One-shot timers on a hand-moved clock: advance() fires what falls due, in
// the order it falls due, moving the clock to each as it fires.

#include "storage/start_timer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qm::test {

class FakeTimers {
public:
    explicit FakeTimers(std::int64_t start = 0) : now_(start) {}

    std::int64_t now() const { return now_; }

    StartTimer starter() {
        return [this](std::int64_t delayMs, std::function<void()> fire) {
            auto timer = std::make_shared<Pending>(Pending{now_ + delayMs, std::move(fire)});
            pending_.push_back(timer);
            return [timer] { timer->cancelled = true; };
        };
    }

    // Timers still waiting to fire.
    int waiting() const {
        int n = 0;
        for (const auto& timer : pending_) {
            n += !timer->cancelled && !timer->fired ? 1 : 0;
        }
        return n;
    }

    void advance(std::int64_t ms) {
        const std::int64_t until = now_ + ms;
        for (;;) {
            std::shared_ptr<Pending> next;
            for (const auto& timer : pending_) {
                if (!timer->cancelled && !timer->fired && timer->due <= until &&
                    (!next || timer->due < next->due)) {
                    next = timer;
                }
            }
            if (!next) {
                break;
            }
            now_ = std::max(now_, next->due);
            next->fired = true;
            next->fire();
        }
        now_ = until;
    }

    // The clock jumps without any timer firing on the way, as over a sleep.
    void jump(std::int64_t ms) { now_ += ms; }

private:
    struct Pending {
        std::int64_t due;
        std::function<void()> fire;
        bool cancelled = false;
        bool fired = false;
    };
    std::int64_t now_;
    std::vector<std::shared_ptr<Pending>> pending_;
};

} // namespace qm::test
