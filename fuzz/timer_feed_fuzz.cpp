// The mini timer's feed as it arrives: anything reads as a feed or as none, and
// a feed that reads writes back to the same feed.

#include "fuzz_check.h"
#include "host/timer_feed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = qm::fuzz::asJson(data, size);
    if (value.is_discarded()) {
        return 0;
    }
    const auto feed = qm::readTimerFeed(value);
    if (!feed) {
        return 0;
    }
    const qm::Json written = qm::toJson(*feed);
    QM_FUZZ_CHECK(qm::readTimerFeed(written) == feed, value.dump() + " -> " + written.dump());
    return 0;
}
