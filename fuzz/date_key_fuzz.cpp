// Day keys: the shape check refuses with ParseError or gives parts, and the
// calendar arithmetic built on it neither crashes nor overflows.

#include "fuzz_check.h"
#include "model/time.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = qm::fuzz::asText(data, size);
    qm::DateParts parts;
    try {
        parts = qm::parseDateKey(text);
    } catch (const qm::ParseError&) {
        return 0;
    }
    QM_FUZZ_CHECK(parts.y >= 0 && parts.y <= 9999 && parts.m >= 0 && parts.m <= 99 &&
                      parts.d >= 0 && parts.d <= 99,
                  text);
    // The shape does not promise a real date; what follows may refuse it but must not crash.
    try {
        const std::string next = qm::addDays(text, 1);
        static_cast<void>(qm::daysBetween(text, next));
        static_cast<void>(qm::weekdayOf(text));
        static_cast<void>(qm::dayStart(text));
        static_cast<void>(qm::monthKeyOf(text));
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
