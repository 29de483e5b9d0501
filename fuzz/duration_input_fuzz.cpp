// Typed session lengths: any text gives a length or nothing, never a negative one.

#include "fuzz_check.h"
#include "model/time.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = qm::fuzz::asText(data, size);
    const auto minutes = qm::parseDurationInput(text);
    if (minutes) {
        QM_FUZZ_CHECK(*minutes >= 0, text + " -> " + std::to_string(*minutes));
        const int clamped = qm::clampSessionMinutes(*minutes);
        QM_FUZZ_CHECK(clamped >= 0, text);
    }
    return 0;
}
