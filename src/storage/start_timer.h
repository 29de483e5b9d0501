#pragma once
// A one-shot timer as the core sees it: the event loop's in the program, a
// hand-moved one in tests.

#include <cstdint>
#include <functional>

namespace qm {

// Starts a timer of delayMs that calls fire once, and returns what cancels it.
// Cancelling after it fired does nothing.
using StartTimer =
    std::function<std::function<void()>(std::int64_t delayMs, std::function<void()> fire)>;

} // namespace qm
