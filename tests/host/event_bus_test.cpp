/*
 * Checks that the event bus delivers through the post function it is given and not inside publish.
 * Each test publishes first, then drains a fake loop and looks at what the listeners saw. The loop
 * is declared before the bus because its post function keeps a pointer to the loop.
 */
#include "host/event_bus.h"

#include <deque>
#include <gtest/gtest.h>

namespace qm {
namespace {

// A hand-driven event loop: nothing runs until drain().
class FakeLoop {
public:
    EventBus::Post poster() {
        return [this](EventBus::Task task) { queue_.push_back(std::move(task)); };
    }
    // Also runs tasks that are posted while draining, so one call follows a whole chain of events.
    void drain() {
        while (!queue_.empty()) {
            // The task leaves the queue before it runs, since running it may push more tasks onto
            // the same queue.
            auto task = std::move(queue_.front());
            queue_.pop_front();
            task();
        }
    }
    std::size_t pending() const { return queue_.size(); }

private:
    std::deque<EventBus::Task> queue_;
};

TEST(EventBus, DeliversLaterInEmitOrderToEveryListener) {
    FakeLoop loop;
    EventBus bus(loop.poster());
    std::vector<std::string> seen;
    bus.listen(
        "alarm", [&](const Json& p) { seen.push_back("main " + p.get<std::string>()); }, "main");
    bus.listen(
        "alarm", [&](const Json& p) { seen.push_back("mini " + p.get<std::string>()); }, "mini");
    bus.publish("alarm", "a");
    bus.publish("alarm", "b");
    bus.publish("other", "c");
    EXPECT_TRUE(seen.empty());
    loop.drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"main a", "mini a", "main b", "mini b"}));
}

// A target given to publish picks listeners by the window label they subscribed with; the null
// payload arrives as JSON null.
TEST(EventBus, TargetedEventsReachOnlyThatWindow) {
    FakeLoop loop;
    EventBus bus(loop.poster());
    std::vector<std::string> seen;
    bus.listen(
        "capture-blur", [&](const Json&) { seen.push_back("main"); }, "main");
    bus.listen(
        "capture-blur", [&](const Json& p) { seen.push_back(p.dump()); }, "capture");
    bus.publish("capture-blur", nullptr, "capture");
    loop.drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"null"}));
}

TEST(EventBus, UnsubscribingStopsDeliveryEvenForEventsAlreadyQueued) {
    FakeLoop loop;
    EventBus bus(loop.poster());
    int calls = 0;
    Unsubscribe stop = bus.listen("tray-action", [&](const Json&) { ++calls; });
    bus.publish("tray-action", "mini");
    stop();
    stop(); // twice is harmless
    loop.drain();
    EXPECT_EQ(calls, 0);
}

// Payload 1 publishes 2 and still records -1 before 2 arrives, then 2 does the same for 3. At 3
// the listener removes itself, so the later publish leaves the order at five entries.
TEST(EventBus, AListenerMayEmitAndUnsubscribeItselfWithoutReentry) {
    FakeLoop loop;
    EventBus bus(loop.poster());
    std::vector<int> order;
    Unsubscribe stop;
    stop = bus.listen("ping", [&](const Json& p) {
        order.push_back(p.get<int>());
        if (p.get<int>() < 3) {
            bus.publish("ping", p.get<int>() + 1);
            order.push_back(-p.get<int>()); // runs before the next delivery
        } else {
            stop();
        }
    });
    bus.publish("ping", 1);
    loop.drain();
    EXPECT_EQ(order, (std::vector<int>{1, -1, 2, -2, 3}));
    bus.publish("ping", 1);
    loop.drain();
    EXPECT_EQ(order.size(), 5u);
}

// The queued task outlives the bus here, so it must notice that the bus is gone before touching
// it.
TEST(EventBus, QueuedEventsOutlivingTheBusAreDropped) {
    FakeLoop loop;
    int calls = 0;
    {
        EventBus bus(loop.poster());
        bus.listen("alarm", [&](const Json&) { ++calls; });
        bus.publish("alarm", "x");
    }
    loop.drain();
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace qm
